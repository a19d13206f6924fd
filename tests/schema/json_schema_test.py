#!/usr/bin/python3
"""Every command's JSON output against its schema in docs/schema.

Runs the built program over a table of named cases (each command and its variants: with and
without a site, the hidden and observable options, mutual events that may miss, nights with
mutual events, with no night and past the forecast's end, the at command at the ends of its
years), checks that each case shows what it is there for, and validates its output with
jsonschema's Draft 2020-12 validator, formats included. Each schema must itself be valid, and
outputs altered on purpose (a key removed or renamed, a value of another type, a value out of its
vocabulary) must be refused, so that the schemas are shown to catch what they are for.

Usage: json_schema_test.py --program PATH --schemas DIR
"""

import argparse
import copy
import datetime
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile

try:
    import jsonschema
except ImportError:
    sys.exit(
        f"json_schema_test: {sys.executable} has no jsonschema module "
        "(Debian's python3-jsonschema; scripts/setup.sh installs it)"
    )

SITE = ["--lat", "37.57", "--lon", "126.98"]
# POSIX TZ rules whose offsets have seconds, as the tz database gives local mean time: the
# local times then carry them (+00:19:32), which RFC 3339 does not allow.
TZ_PLUS_SECONDS = "<+001932>-0:19:32"
TZ_MINUS_SECONDS = "<-004430>0:44:30"

# The commands that write JSON, each with its schema NAME.schema.json; the others write none.
JSON_COMMANDS = {"events", "mutual", "curve", "fit", "grs", "tonight", "at", "chart"}
COMMANDS_WITHOUT_JSON = {"site"}


def entries(output):
    """The listed entries of an output: the array itself, or tonight's lists."""
    if isinstance(output, list):
        return output
    return (output.get("events") or []) + (output.get("mutual_events") or []) + (
        output.get("red_spot_transits") or []
    )


def has_site_fields(output):
    return all("jupiter_altitude_deg" in e for e in output) and output != []


def no_site_fields(output):
    return all("jupiter_altitude_deg" not in e for e in output)


def local_offsets(output):
    return {e["local"][19:] for e in output}


# Each case: a stable name, the schema, the arguments (the listing commands get --format json
# added; at says how it asks), its environment, and what its output must show for the case to
# test what it is there for (a list of (what, check) pairs).
CASES = [
    # events
    dict(name="events_zone_no_site", schema="events",
         args=["events", "--from", "2027-01-10 18:00", "--days", "2", "--tz", "Europe/Berlin"],
         shows=[("entries, no site fields", lambda o: o != [] and no_site_fields(o))]),
    dict(name="events_utc_site", schema="events",
         args=["events", "--from", "2027-01-10", "--days", "2", "--utc"] + SITE,
         shows=[("site fields on every entry", has_site_fields),
                ("some not observable", lambda o: any(not e["observable"] for e in o))]),
    dict(name="events_hidden_site", schema="events",
         args=["events", "--from", "2027-01-10", "--days", "4", "--utc", "--hidden"] + SITE,
         shows=[("a hidden event", lambda o: any(not e["visible"] for e in o)),
                ("site fields", has_site_fields)]),
    dict(name="events_observable", schema="events",
         args=["events", "--from", "2027-01-10", "--days", "4", "--utc", "--observable"] + SITE,
         shows=[("only observable entries",
                 lambda o: o != [] and all(e["observable"] for e in o))]),
    dict(name="events_one_moon", schema="events",
         args=["events", "--from", "2027-01-10", "--days", "10", "--utc", "--moon", "Callisto"],
         shows=[("only Callisto", lambda o: o != [] and {e["moon"] for e in o} == {4})]),
    dict(name="events_empty", schema="events",
         args=["events", "--from", "2027-01-10 10:00", "--until", "2027-01-10 11:00", "--utc"],
         shows=[("nothing", lambda o: o == [])]),
    dict(name="events_offset_with_seconds", schema="events",
         args=["events", "--from", "2027-01-10", "--days", "1"], env={"TZ": TZ_PLUS_SECONDS},
         shows=[("local times at +00:19:32",
                 lambda o: o != [] and local_offsets(o) == {"+00:19:32"})]),
    dict(name="events_negative_offset_with_seconds", schema="events",
         args=["events", "--from", "2027-01-10", "--days", "1"], env={"TZ": TZ_MINUS_SECONDS},
         shows=[("local times at -00:44:30",
                 lambda o: o != [] and local_offsets(o) == {"-00:44:30"})]),
    dict(name="events_forecast_start", schema="events",
         args=["events", "--from", "1130-04-05", "--days", "2", "--utc"] + SITE,
         shows=[("entries in 1130", lambda o: o != [] and o[0]["utc"].startswith("1130-04-0"))]),
    dict(name="events_forecast_end", schema="events",
         args=["events", "--from", "2762-09-25", "--days", "2", "--utc", "--hidden"],
         shows=[("entries on the last day",
                 lambda o: any(e["utc"].startswith("2762-09-26") for e in o))]),
    # grs
    dict(name="grs_no_site", schema="grs",
         args=["grs", "--grs-longitude", "70", "--from", "2027-01-10", "--days", "3", "--utc"],
         shows=[("transits, no site fields", lambda o: o != [] and no_site_fields(o))]),
    dict(name="grs_site_zone", schema="grs",
         args=["grs", "--longitude", "184", "--longitude-uncertainty", "2", "--from", "2027-01-10",
               "--days", "3", "--tz", "Asia/Seoul"] + SITE,
         shows=[("site fields", has_site_fields),
                ("the longitude given",
                 lambda o: {e["system2_longitude_deg"] for e in o} == {184})]),
    dict(name="grs_observable", schema="grs",
         args=["grs", "--grs-longitude", "0", "--from", "2027-01-10", "--days", "5", "--utc",
               "--observable"] + SITE,
         shows=[("only observable", lambda o: o != [] and all(e["observable"] for e in o))]),
    dict(name="grs_empty", schema="grs",
         args=["grs", "--grs-longitude", "70", "--from", "2027-01-10 10:00", "--until",
               "2027-01-10 11:00", "--utc"],
         shows=[("nothing", lambda o: o == [])]),
    dict(name="grs_forecast_end", schema="grs",
         args=["grs", "--grs-longitude", "360", "--from", "2762-09-25", "--days", "2", "--utc"],
         shows=[("transits on the last day",
                 lambda o: any(e["utc"].startswith("2762-09-26") for e in o))]),
    # mutual
    dict(name="mutual_no_site", schema="mutual",
         args=["mutual", "--from", "2026-10-01", "--days", "4", "--utc"],
         shows=[("occultations and eclipses",
                 lambda o: {e["kind"] for e in o} == {"occultation", "eclipse"}),
                ("umbral contacts", lambda o: any(e["umbral_start_utc"] for e in o)),
                ("no site fields", no_site_fields)]),
    # Passages in doubt (possible, umbral_possible) on L1.2 alone: the corrected moons' bars
    # are some ten times narrower, and these days have none then.
    dict(name="mutual_possible_misses", schema="mutual",
         args=["mutual", "--theory", "l1.2", "--from", "2026-08-23", "--days", "1", "--utc",
               "--all"],
         shows=[("a miss with no contacts",
                 lambda o: any(e["start_utc"] is None and e["possible"] for e in o)),
                ("a penumbral eclipse",
                 lambda o: any(e["kind"] == "eclipse" and e["umbral_start_utc"] is None
                               for e in o))]),
    dict(name="mutual_eclipse_miss_zone", schema="mutual",
         args=["mutual", "--theory", "l1.2", "--from", "2026-10-05", "--days", "1", "--tz",
               "Asia/Seoul"],
         shows=[("an eclipse that may miss",
                 lambda o: any(e["kind"] == "eclipse" and e["start_local"] is None for e in o))]),
    dict(name="mutual_hidden_site", schema="mutual",
         args=["mutual", "--from", "2026-10-10", "--days", "1", "--utc", "--hidden"] + SITE,
         shows=[("a hidden event", lambda o: any(not e["visible"] for e in o)),
                ("site fields", has_site_fields)]),
    dict(name="mutual_on_disk", schema="mutual",
         args=["mutual", "--from", "2026-12-17", "--days", "1", "--utc"],
         shows=[("a target on Jupiter's disk", lambda o: any(e["on_disk"] for e in o))]),
    dict(name="mutual_umbral_possible", schema="mutual",
         args=["mutual", "--theory", "l1.2", "--from", "2026-09-10", "--days", "1", "--utc",
               "--moon", "2"],
         shows=[("an umbral phase in doubt", lambda o: any(e["umbral_possible"] for e in o))]),
    dict(name="mutual_in_progress", schema="mutual",
         args=["mutual", "--from", "2027-03-02 17:30:00", "--days", "1", "--utc"],
         shows=[("an event under way", lambda o: o != [] and o[0]["in_progress"])]),
    dict(name="mutual_observable", schema="mutual",
         args=["mutual", "--from", "2026-10-01", "--days", "30", "--utc", "--observable"] + SITE,
         shows=[("only observable", lambda o: o != [] and all(e["observable"] for e in o))]),
    dict(name="mutual_offset_with_seconds", schema="mutual",
         args=["mutual", "--from", "2026-10-01", "--days", "2"], env={"TZ": TZ_PLUS_SECONDS},
         shows=[("local times at +00:19:32",
                 lambda o: o != [] and {e["max_local"][19:] for e in o} == {"+00:19:32"})]),
    dict(name="mutual_outside_season", schema="mutual",
         args=["mutual", "--from", "2030-01-01", "--days", "30", "--utc"],
         shows=[("nothing", lambda o: o == [])]),
    # chart
    dict(name="chart_site_red_spot", schema="chart",
         args=["chart", "--from", "2026-12-16", "--days", "2", "--tz", "Asia/Seoul",
               "--grs-longitude", "70", "--step", "30"] + SITE,
         shows=[("every state", lambda o: {m["state"] for s in o["samples"] for m in s["moons"]}
                 == {"visible", "transit", "behind", "eclipsed"}),
                ("a shadow on the disk",
                 lambda o: any(m["shadow_on_disk"] for s in o["samples"] for m in s["moons"])),
                ("the three lists",
                 lambda o: o["events"] and o["mutual_events"] and o["red_spot_transits"]),
                ("site fields", lambda o: has_site_fields(o["events"]))]),
    dict(name="chart_no_site", schema="chart",
         args=["chart", "--month", "2027-02", "--utc"],
         shows=[("no site", lambda o: o["site"] is None and no_site_fields(o["events"])),
                ("a month of samples every 10 minutes",
                 lambda o: len(o["samples"]) == 28 * 144 and o["step_min"] == 10)]),
    # curve and fit (fit's file of observations is made from curve's own CSV, shifted)
    dict(name="curve_eclipse", schema="curve",
         args=["curve", "1e2", "2026-10-03", "--utc"],
         shows=[("samples", lambda o: len(o["samples"]) > 100)]),
    dict(name="curve_fraction_step", schema="curve",
         args=["curve", "3o2", "2026-09-29", "--utc", "--step", "0.5"],
         shows=[("times with tenths", lambda o: o["samples"][1]["utc"][19] == ".")]),
    dict(name="fit_with_site", schema="fit", observed=True,
         args=["fit", "{observed}", "1e2", "2026-10-03", "--utc"] + SITE,
         shows=[("the site", lambda o: o["site"] is not None),
                ("given errors", lambda o: o["errors"] == "given")]),
    dict(name="fit_no_site", schema="fit", observed=True,
         args=["fit", "{observed}", "1e2", "2026-10-03", "--utc", "--flux", "pair"],
         shows=[("no site", lambda o: o["site"] is None)]),
    # tonight
    dict(name="tonight_red_spot", schema="tonight",
         args=["tonight", "--date", "2027-01-12", "--tz", "Asia/Seoul", "--grs-longitude",
               "70"] + SITE,
         shows=[("a night", lambda o: o["darkness"] == "night"),
                ("events and Red Spot transits",
                 lambda o: o["events"] and o["red_spot_transits"])]),
    dict(name="tonight_no_red_spot", schema="tonight",
         args=["tonight", "--date", "2027-01-12", "--utc"] + SITE,
         shows=[("no Red Spot list", lambda o: o["red_spot_transits"] is None)]),
    dict(name="tonight_mutual_events", schema="tonight",
         args=["tonight", "--date", "2026-12-16", "--utc", "--grs-longitude", "70"] + SITE,
         shows=[("a mutual event", lambda o: o["mutual_events"] != [])]),
    dict(name="tonight_mutual_miss", schema="tonight",
         args=["tonight", "--theory", "l1.2", "--lat", "-30", "--lon", "20", "--date",
               "2027-03-09", "--tz",
               "Africa/Johannesburg"],
         shows=[("a mutual event that may miss",
                 lambda o: any(e["start_utc"] is None for e in o["mutual_events"]))]),
    dict(name="tonight_limits", schema="tonight",
         args=["tonight", "--date", "2027-01-12", "--utc", "--min-altitude", "30",
               "--max-sun-altitude", "-18", "--elevation", "38"] + SITE,
         shows=[("the limits given",
                 lambda o: (o["min_jupiter_altitude_deg"], o["max_sun_altitude_deg"]) == (30, -18)),
                ("the elevation", lambda o: o["site"]["elevation_m"] == 38)]),
    dict(name="tonight_no_night", schema="tonight",
         args=["tonight", "--lat", "75", "--lon", "20", "--date", "2027-06-21", "--utc",
               "--grs-longitude", "70"],
         shows=[("no night", lambda o: o["darkness"] == "no_night")]),
    dict(name="tonight_polar_night", schema="tonight",
         args=["tonight", "--lat", "80", "--lon", "20", "--date", "2026-12-21", "--utc",
               "--grs-longitude", "70"],
         shows=[("dark all day, no dusk",
                 lambda o: o["darkness"] == "all_dark" and o["dusk"] is None),
                ("Jupiter sets and rises",
                 lambda o: [c["event"] for c in o["jupiter"]["crossings"]] == ["sets", "rises"])]),
    dict(name="tonight_forecast_end", schema="tonight",
         args=["tonight", "--lat", "0", "--lon", "0", "--date", "2762-09-26", "--utc",
               "--grs-longitude", "70"],
         shows=[("the forecast's end", lambda o: o["forecast_ends"] is not None),
                ("nothing listed", lambda o: entries(o) == [])]),
    dict(name="tonight_forecast_start", schema="tonight",
         args=["tonight", "--lat", "0", "--lon", "0", "--date", "1130-04-05", "--utc"],
         shows=[("events", lambda o: o["events"] != [])]),
    dict(name="tonight_offset_with_seconds", schema="tonight",
         args=["tonight", "--date", "2027-01-12"] + SITE, env={"TZ": TZ_MINUS_SECONDS},
         shows=[("dusk at -00:44:30", lambda o: o["dusk"]["local"].endswith("-00:44:30"))]),
    # at
    dict(name="at_json_flag", schema="at",
         args=["at", "2027-01-10 21:30:00", "--tz", "Europe/Berlin", "--json"],
         shows=[("a moon on the near side",
                 lambda o: any(m["satellite"]["in_front_of_jupiter"] for m in o["moons"]))]),
    dict(name="at_format_json_utc", schema="at",
         args=["at", "2016-01-02 03:04:05", "--utc", "--format", "json"],
         shows=[("the moment", lambda o: o["utc"] == "2016-01-02T03:04:05Z")]),
    dict(name="at_hidden_moon", schema="at",
         args=["at", "2027-01-11 01:30:00", "--tz", "Europe/Berlin", "--json"],
         shows=[("a moon hidden (layer 1)",
                 lambda o: any(m["satellite"]["layer"] == 1 for m in o["moons"]))]),
    dict(name="at_shadow_on_disk", schema="at",
         args=["at", "2027-01-11 01:30:00", "--utc", "--json"],
         shows=[("a shadow on the disk",
                 lambda o: any(m["shadow"]["in_front_of_jupiter"] for m in o["moons"]))]),
    dict(name="at_offset_with_seconds", schema="at",
         args=["at", "2027-01-10 21:30:00", "--json"], env={"TZ": TZ_PLUS_SECONDS},
         shows=[("local time at +00:19:32", lambda o: o["local"].endswith("+00:19:32"))]),
    dict(name="at_year_1", schema="at",
         args=["at", "0001-01-01 12:00:00", "--utc", "--json"],
         shows=[("a year padded with spaces",
                 lambda o: o["date_time_text"] == "Date time    :    1-01-01 12:00:00")]),
    dict(name="at_utc_year_0", schema="at",
         args=["at", "0001-01-01 00:10:00", "--json"], env={"TZ": TZ_PLUS_SECONDS},
         shows=[("the year 0 in UTC", lambda o: o["utc"] == "0000-12-31T23:50:28Z")]),
    dict(name="at_year_9999", schema="at",
         args=["at", "9999-12-31 23:59:59", "--utc", "--json"],
         shows=[("the last second", lambda o: o["utc"] == "9999-12-31T23:59:59Z")]),
]


def rfc3339_date_time(text):
    """RFC 3339's date-time, which python3-jsonschema checks only with modules Debian lacks."""
    if not isinstance(text, str):
        return True
    form = r"\d{4}-\d{2}-\d{2}[Tt]\d{2}:\d{2}:\d{2}(\.\d+)?([Zz]|[+-]\d{2}:\d{2})"
    if not re.fullmatch(form, text):
        return False
    # Python's dates begin in the year 1; the year 0 is a leap year, as 2000 is.
    if text.startswith("0000-"):
        text = "2000-" + text[5:]
    try:
        datetime.datetime.fromisoformat(text.upper().replace("Z", "+00:00"))
    except ValueError:
        return False
    return True


def format_checker():
    checker = jsonschema.Draft202012Validator.FORMAT_CHECKER
    if "date-time" not in checker.checkers:
        checker = copy.deepcopy(checker)
        checker.checks("date-time")(rfc3339_date_time)
    return checker


class Schemas:
    """The schemas of a folder, each found by its $id from the others."""

    def __init__(self, folder):
        self.by_name = {}
        for path in sorted(pathlib.Path(folder).glob("*.schema.json")):
            self.by_name[path.name[: -len(".schema.json")]] = json.loads(
                path.read_text(encoding="utf-8"))
        self.checker = format_checker()
        try:
            # jsonschema 4.18 and later: the referencing library's registry.
            import referencing
            import referencing.jsonschema

            self.registry = referencing.Registry().with_resources(
                (s["$id"], referencing.Resource.from_contents(
                    s, default_specification=referencing.jsonschema.DRAFT202012))
                for s in self.by_name.values())
        except ImportError:
            # Debian 12's 4.10: a resolver with the schemas in its store.
            self.registry = None

    def validator(self, schema):
        """A validator of schema (a name or a schema), its references resolved among these."""
        if isinstance(schema, str):
            schema = self.by_name[schema]
        if self.registry is not None:
            return jsonschema.Draft202012Validator(
                schema, registry=self.registry, format_checker=self.checker)
        store = {s["$id"]: s for s in self.by_name.values()}
        resolver = jsonschema.RefResolver(schema.get("$id", ""), schema, store=store)
        return jsonschema.Draft202012Validator(
            schema, resolver=resolver, format_checker=self.checker)

    def errors(self, name, instance):
        return sorted(self.validator(name).iter_errors(instance), key=lambda e: list(e.path))


class Run:
    def __init__(self, program, home):
        self.program = program
        self.home = home

    def __call__(self, args, env=None):
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "TZ")}
        environment.update({"XDG_CONFIG_HOME": self.home, "LC_ALL": "C.UTF-8", "TZ": "UTC"})
        environment.update(env or {})
        return subprocess.run([self.program, *args], env=environment, capture_output=True,
                              text=True, timeout=300, check=False)


failures = []


def fail(what):
    failures.append(what)
    print(f"FAIL: {what}", file=sys.stderr)


def other_type(value):
    """A value of another JSON type than value's."""
    if isinstance(value, bool):
        return "true"
    if isinstance(value, (int, float)):
        return str(value)
    if isinstance(value, str):
        return 1
    if value is None:
        return True
    if isinstance(value, list):
        return {}
    return []


def first_object(output):
    """The object whose keys the altered outputs change: the first entry, or the report."""
    return output[0] if isinstance(output, list) else output


def altered_outputs(name, output):
    """(what, altered copy) pairs, each of which the schema must refuse."""
    target = first_object(output)
    for key in list(target):
        removed = copy.deepcopy(output)
        del first_object(removed)[key]
        yield f"{key} removed", removed
        renamed = copy.deepcopy(output)
        entry = first_object(renamed)
        entry[key + "_renamed"] = entry.pop(key)
        yield f"{key} renamed", renamed
        retyped = copy.deepcopy(output)
        first_object(retyped)[key] = other_type(target[key])
        yield f"{key} of another type", retyped
    extra = copy.deepcopy(output)
    first_object(extra)["comment"] = "an extra key"
    yield "an extra key", extra
    if "utc" in target and target["utc"] is not None:
        for bad in ("2027-02-30T12:00:00Z", "2027-01-10T12:00:00", "2027-01-10 12:00:00Z",
                    "2027-01-10T24:00:00Z"):
            changed = copy.deepcopy(output)
            first_object(changed)["utc"] = bad
            yield f"utc {bad}", changed
    if "local" in target and target["local"] is not None:
        for bad in ("2027-01-10T12:00:00", "2027-01-10T12:00:00+1:00", "2027-01-10T12:00:00Z"):
            changed = copy.deepcopy(output)
            first_object(changed)["local"] = bad
            yield f"local {bad}", changed


def semantic_alterations(schema, output):
    """Values of the right type that the schema's vocabulary or rules refuse."""
    def change(path_and_value):
        changed = copy.deepcopy(output)
        *path, last, value = path_and_value
        node = changed
        for step in path:
            node = node[step]
        node[last] = value
        return changed

    if schema == "events":
        e = output[0]
        yield "an unknown event kind", change((0, "event", "transit_begin"))
        yield "a moon numbered 5", change((0, "moon", 5))
        other = "Io" if e["moon"] != 1 else "Europa"
        yield "a name not the number's", change((0, "moon_name", other))
        yield "an uncertainty below 0", change((0, "uncertainty_min", -0.1))
        yield "an empty zone", change((0, "zone", ""))
        if "observable" in e:
            lone = copy.deepcopy(output)
            del lone[0]["jupiter_azimuth_deg"]
            lone[0].pop("observable")
            yield "a site field missing", lone
            yield "an azimuth past 360", change((0, "jupiter_azimuth_deg", 360.5))
            yield "an altitude past 90", change((0, "sun_altitude_deg", 90.1))
        else:
            with_one = change((0, "observable", True))
            yield "observable without the altitudes", with_one
    elif schema == "grs":
        yield "a longitude past 360", change((0, "system2_longitude_deg", 361))
    elif schema == "mutual":
        e = output[0]
        yield "an unknown kind", change((0, "kind", "transit"))
        yield "a moon its own actor", change((0, "target", e["actor"]))
        yield "a magnitude past 100 %", change((0, "magnitude_pct", 100.5))
        yield "a missing greatest phase", change((0, "max_utc", None))
        if e["start_utc"] is not None:
            yield "start_local null beside start_utc", change((0, "start_local", None))
        else:
            yield "start_local given beside a null start_utc", change(
                (0, "start_local", e["max_local"]))
        occultation = change((0, "kind", "occultation"))
        occultation[0]["umbral_start_utc"] = e["max_utc"]
        occultation[0]["umbral_start_local"] = e["max_local"]
        yield "an occultation with an umbra", occultation
    elif schema == "curve":
        yield "a flux above 1", change(("samples", 0, "flux_target", 1.5))
        yield "a moon its own actor", change(("event", "2e2"))
        yield "no samples", change(("samples", []))
    elif schema == "fit":
        yield "a negative sigma", change(("sigma_s", -1.0))
        yield "an unknown flux", change(("flux", "both"))
        yield "a time to the second", change(("observed_max_utc", "2026-10-03T18:35:18Z"))
    elif schema == "tonight":
        yield "an unknown darkness", change(("darkness", "dusk_only"))
        yield "a latitude past 90", change(("site", "latitude_deg", 91))
        if output["darkness"] == "night":
            yield "a night with no dawn", change(("dawn", None))
            yield "a night with no Jupiter", change(("jupiter", None))
            yield "a crossing neither rising nor setting", change(
                ("jupiter", "crossings",
                 [{"event": "culminates", **output["jupiter"]["highest_at"]}]))
        if output["events"]:
            yield "an event not observable", change(("events", 0, "observable", False))
            without_site = copy.deepcopy(output)
            for key in ("jupiter_altitude_deg", "jupiter_azimuth_deg", "sun_altitude_deg",
                        "observable"):
                del without_site["events"][0][key]
            yield "an event with no site fields", without_site
            yield "an event renamed inside", change(("events", 0, "moon_name", "Amalthea"))
        if output["mutual_events"]:
            yield "a hidden mutual event", change(("mutual_events", 0, "visible", False))
        if output["red_spot_transits"]:
            yield "a transit not observable", change(("red_spot_transits", 0, "observable", False))
    elif schema == "at":
        m = output["moons"][0]["satellite"]
        yield "a layer no moon takes", change(("moons", 0, "satellite", "layer", 2))
        yield "in front on a hidden layer", change(
            ("moons", 0, "satellite", "in_front_of_jupiter", m["layer"] <= 9))
        yield "Io's shadow on Europa's layer", change(("moons", 0, "shadow", "layer", 13))
        yield "a moon missing", change(("moons", output["moons"][:3]))
        swapped = [output["moons"][1], output["moons"][0]] + output["moons"][2:]
        yield "the moons out of order", change(("moons", swapped))
        yield "a pixel of another type", change(("moons", 0, "satellite", "pixel", "x", 1.5))
        yield "a Julian date text to five decimals", change(
            ("julian_date_text", "Julian Date : 2461416.35417"))


def observed_file(run, folder):
    """An observer's file of the eclipse of 2026-10-03: the program's own curve, 20 s late."""
    path = os.path.join(folder, "observed.csv")
    curve = run(["curve", "1e2", "2026-10-03", "--utc"]).stdout.splitlines()[1:]
    with open(path, "w", encoding="utf-8") as out:
        out.write("# time, flux, error\n")
        for i, row in enumerate(curve):
            utc, _, _, pair = row.split(",")[:4]  # then the theory
            moment = datetime.datetime.fromisoformat(utc.replace("Z", "+00:00"))
            moment += datetime.timedelta(seconds=20)
            wiggle = 0.01 * ((i * 7919) % 13 - 6) / 6
            out.write(f"{moment:%Y-%m-%dT%H:%M:%S}Z,{float(pair) + wiggle:.5f},0.01\n")
    return path


def check_cases(run, schemas):
    used = set()
    observed = None
    for case in CASES:
        name = case["name"]
        used.add(case["schema"])
        if case.get("observed") and observed is None:
            observed = observed_file(run, run.home)
        args = [observed if a == "{observed}" else a for a in case["args"]]
        args += [] if case["schema"] == "at" else ["--format", "json"]
        result = run(args, case.get("env"))
        if result.returncode != 0 or result.stderr:
            fail(f"{name}: status {result.returncode}, stderr {result.stderr.strip()[:300]!r}")
            continue
        try:
            output = json.loads(result.stdout)
        except json.JSONDecodeError as error:
            fail(f"{name}: not JSON ({error})")
            continue
        for what, shows in case["shows"]:
            if not shows(output):
                fail(f"{name}: the output does not show {what}, which the case is for")
        errors = schemas.errors(case["schema"], output)
        for error in errors[:5]:
            fail(f"{name}: {case['schema']}.schema.json refuses the output at "
                 f"{'/'.join(map(str, error.absolute_path))}: {error.message}")
        if errors or output == [] or output is None:
            continue
        alterations = list(altered_outputs(name, output))
        alterations += semantic_alterations(case["schema"], output)
        for what, altered in alterations:
            if not schemas.errors(case["schema"], altered):
                fail(f"{name}: {case['schema']}.schema.json accepts the output with {what}")
        print(f"ok {name}: valid, {len(alterations)} alterations refused")
    for schema in schemas.by_name:
        if schema != "common" and schema not in used:
            fail(f"{schema}.schema.json: no case validates an output against it")


def check_commands(run):
    """Every command is either one with JSON and a schema, or one known to have none."""
    result = run(["--help"])
    section = result.stdout.split("Subcommands:", 1)[-1]
    commands = set(re.findall(r"^  (\w+) ", section, re.MULTILINE))
    if not commands:
        fail("jovilabe --help lists no commands")
    for command in sorted(commands - JSON_COMMANDS - COMMANDS_WITHOUT_JSON):
        fail(f"{command}: a command this test knows nothing of; "
             "if it writes JSON, give it a schema")
    for command in sorted(JSON_COMMANDS - commands):
        fail(f"{command}: not a command any more, yet it has a schema here")
    for command in sorted(COMMANDS_WITHOUT_JSON & commands):
        refused = run([command, "--format", "json", "--lat", "0", "--lon", "0"])
        if refused.returncode != 2:
            fail(f"{command} --format json: status {refused.returncode}; "
                 "if it writes JSON now, give it a schema")


def check_schemas(schemas):
    expected = JSON_COMMANDS | {"common"}
    if set(schemas.by_name) != expected:
        fail(f"the schema files are {sorted(schemas.by_name)}, not {sorted(expected)}")
    for name, schema in schemas.by_name.items():
        try:
            jsonschema.Draft202012Validator.check_schema(schema)
        except jsonschema.SchemaError as error:
            fail(f"{name}.schema.json is not a valid Draft 2020-12 schema: {error.message}")
        if schema.get("$schema") != "https://json-schema.org/draft/2020-12/schema":
            fail(f"{name}.schema.json does not declare Draft 2020-12")
        if schema.get("$id") != f"https://jovilabe.github.io/schema/{name}.schema.json":
            fail(f"{name}.schema.json: its $id is not its name")


def check_date_time_checker(schemas):
    """The date-time check this test relies on refuses what it should."""
    utc_validator = schemas.validator(
        {"$ref": "https://jovilabe.github.io/schema/common.schema.json#/$defs/utc"})
    for good in ("2027-01-10T23:25:44Z", "2024-02-29T00:00:00Z", "0000-02-29T00:00:00Z"):
        if not utc_validator.is_valid(good):
            fail(f"the UTC definition refuses {good}")
    for bad in ("2027-02-29T00:00:00Z", "2027-13-01T00:00:00Z", "2027-01-10T23:60:00Z",
                "0000-02-30T00:00:00Z"):
        if utc_validator.is_valid(bad):
            fail(f"the UTC definition accepts {bad}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--schemas", required=True)
    options = parser.parse_args()
    schemas = Schemas(options.schemas)
    check_schemas(schemas)
    check_date_time_checker(schemas)
    with tempfile.TemporaryDirectory() as home:
        run = Run(options.program, home)
        check_commands(run)
        check_cases(run, schemas)
    if failures:
        print(f"json_schema_test: {len(failures)} failures", file=sys.stderr)
        return 1
    print(f"json_schema_test: {len(CASES)} cases valid against {len(schemas.by_name)} schemas")
    return 0


if __name__ == "__main__":
    sys.exit(main())
