"""The Python module against the command line's JSON for the same spans, its refusals, its
release of the GIL and its dicts against the JSON Schemas of docs/schema.

Run by CTest with the module's folder on PYTHONPATH and, in the environment, the built program
(JOVILABE_PROGRAM) and the schemas' folder (JOVILABE_SCHEMAS)."""

import datetime
import json
import os
import pathlib
import subprocess
import sys
import threading
import time
import zoneinfo

import jsonschema
import pytest

import jovilabe

UTC = datetime.timezone.utc
PROGRAM = os.environ["JOVILABE_PROGRAM"]
SCHEMAS = pathlib.Path(os.environ["JOVILABE_SCHEMAS"])


def run(*arguments):
    done = subprocess.run([PROGRAM, *arguments, "--no-config", "--utc"],
                          capture_output=True, text=True, check=False)
    return done.returncode, done.stdout, done.stderr


def run_json(*arguments):
    status, out, err = run(*arguments, "--format", "json")
    assert status == 0, err
    return json.loads(out)


def iso(value):
    """A dict's value as the command line's JSON writes it."""
    if isinstance(value, datetime.datetime):
        return value.astimezone(UTC).strftime("%Y-%m-%dT%H:%M:%SZ")
    return value


def as_json(entry):
    """A dict as the command line writes it: UTC times with Z, local ones with their offset."""
    return {key: (value.strftime("%Y-%m-%dT%H:%M:%S+00:00")
                  if key.endswith("local") and value is not None else iso(value))
            for key, value in entry.items()}


SEOUL = ("--lat", "37.57", "--lon", "126.98", "--elevation", "38")

SPANS = [
    pytest.param(datetime.datetime(2027, 1, 10, 18, tzinfo=UTC), 7, False, None, (),
                 id="week_2027"),
    pytest.param(datetime.datetime(1995, 6, 1, tzinfo=UTC), 20, True, None, ("--hidden",),
                 id="hidden_1995"),
    pytest.param(datetime.datetime(2027, 1, 12, 3, 30, tzinfo=zoneinfo.ZoneInfo("Asia/Seoul")),
                 10, False, jovilabe.Site(37.57, 126.98, 38), SEOUL, id="seoul_in_its_zone"),
]


@pytest.mark.parametrize("start, days, hidden, site, options", SPANS)
def test_events_are_the_command_lines_json(start, days, hidden, site, options):
    listed = jovilabe.events(start, days, hidden=hidden, site=site)
    expected = run_json("events", "--from", iso(start), "--days", str(days), *options)
    assert listed, "an empty span proves nothing"
    assert [as_json(entry) for entry in listed] == expected
    # Keys in the command line's order, and times aware in UTC.
    assert [list(entry) for entry in listed] == [list(entry) for entry in expected]
    assert all(entry["utc"].tzinfo is UTC for entry in listed)


@pytest.mark.parametrize("theory", ["l1.2+jup365", "l1.2"])
def test_the_theory_is_the_command_lines(theory):
    start = datetime.datetime(2027, 1, 10, tzinfo=UTC)
    events = jovilabe.events(start, 2, theory=theory)
    assert events and all(entry["theory"] == theory for entry in events)
    assert [as_json(entry) for entry in events] == run_json(
        "events", "--from", iso(start), "--days", "2", "--theory", theory)
    mutual_start = datetime.datetime(2027, 3, 2, tzinfo=UTC)
    mutual = jovilabe.mutual(mutual_start, 1, theory=theory)
    assert mutual and all(entry["theory"] == theory for entry in mutual)
    assert [as_json(entry) for entry in mutual] == run_json(
        "mutual", "--from", iso(mutual_start), "--days", "1", "--theory", theory)
    # The curve is of the event found again on its own theory.
    curve = jovilabe.curve(mutual[0])
    assert curve["theory"] == theory
    with pytest.raises(ValueError):
        jovilabe.events(start, 2, theory="L1.2")


MUTUAL_SPANS = [
    pytest.param(datetime.datetime(2026, 12, 1, tzinfo=UTC), 60, False, None, (), id="winter"),
    pytest.param(datetime.datetime(2027, 2, 1, tzinfo=UTC), 30, True,
                 jovilabe.Site(37.57, 126.98, 38), ("--hidden", *SEOUL), id="seoul_hidden"),
    # Io's shadow on Ganymede, greatest at 16:46, is under way at 17:30.
    pytest.param(datetime.datetime(2027, 3, 2, 17, 30, tzinfo=UTC), 2, False, None, (),
                 id="one_under_way"),
]


def test_mutual_all_is_the_command_lines_all():
    # On L1.2 alone Europa's penumbra grazes Callisto at 00:05 UTC on 2026-12-02, taking none
    # of its light.
    start = datetime.datetime(2026, 12, 1, tzinfo=UTC)
    listed = jovilabe.mutual(start, 3, all=True, theory="l1.2")
    assert [as_json(entry) for entry in listed] == run_json(
        "mutual", "--from", iso(start), "--days", "3", "--all", "--theory", "l1.2")
    assert len(listed) > len(jovilabe.mutual(start, 3, theory="l1.2"))
    assert any(entry["flux_drop_pct"] < 1 and not entry["possible"] for entry in listed)


@pytest.mark.parametrize("start, days, hidden, site, options", MUTUAL_SPANS)
def test_mutual_is_the_command_lines_json(start, days, hidden, site, options):
    listed = jovilabe.mutual(start, days, hidden=hidden, site=site)
    expected = run_json("mutual", "--from", iso(start), "--days", str(days), *options)
    assert listed
    assert [as_json(entry) for entry in listed] == expected
    assert [list(entry) for entry in listed] == [list(entry) for entry in expected]
    assert listed[0]["in_progress"] == (start.hour == 17)


def test_grs_is_the_command_lines_json():
    start = datetime.datetime(2027, 1, 10, tzinfo=UTC)
    listed = jovilabe.grs(start, 4, longitude=70, site=jovilabe.Site(37.57, 126.98, 38))
    expected = run_json("grs", "--from", iso(start), "--days", "4", "--grs-longitude", "70",
                        *SEOUL)
    assert len(listed) >= 8
    assert [as_json(entry) for entry in listed] == expected


def test_moons_at_is_the_windows_strip_as_at_says_it():
    moment = datetime.datetime(2027, 1, 10, 20, 30, tzinfo=UTC)
    moons = jovilabe.moons_at(moment)
    expected = run_json("at", iso(moment))
    assert moons["utc"] == moment
    assert moons["julian_date"] == expected["julian_date"]
    for moon, shown in zip(moons["moons"], expected["moons"]):
        assert (moon["moon"], moon["name"]) == (shown["moon"], shown["name"])
        assert moon["satellite"] == shown["satellite"]
        assert moon["shadow"] == shown["shadow"]


def test_precise_moons_at_is_at_precise():
    moment = datetime.datetime(2027, 1, 11, 0, 30, 19, tzinfo=UTC)
    moons = jovilabe.moons_at(moment, precise=True)
    expected = run_json("at", iso(moment), "--precise")
    assert moons["moons"] != jovilabe.moons_at(moment)["moons"]
    for moon, shown in zip(moons["moons"], expected["moons"]):
        assert moon["satellite"] == shown["satellite"]
        assert moon["shadow"] == shown["shadow"]


def test_moons_at_by_the_forecast_agrees_with_the_events():
    """Five minutes into each transit and eclipse of a few days, the forecast's place says so;
    five minutes before, it does not."""
    start = datetime.datetime(2027, 1, 10, tzinfo=UTC)
    flags = {"transit_start": "transiting", "eclipse_disappear": "eclipsed"}
    checked = 0
    for event in jovilabe.events(start, 3, hidden=True):
        if event["event"] not in flags:
            continue
        flag = flags[event["event"]]
        five = datetime.timedelta(minutes=5)
        inside = jovilabe.moons_at(event["utc"] + five)["moons"][event["moon"] - 1]
        before = jovilabe.moons_at(event["utc"] - five)["moons"][event["moon"] - 1]
        assert inside["forecast"][flag] and not before["forecast"][flag], event
        checked += 1
    assert checked >= 4


CHART_SPANS = [
    pytest.param(datetime.datetime(2027, 1, 10, tzinfo=UTC), 7, 10, id="week_2027"),
    # A start off the hour, in another zone: the samples keep to its UTC second.
    pytest.param(datetime.datetime(1995, 6, 1, 3, 17, 42,
                                   tzinfo=zoneinfo.ZoneInfo("America/New_York")), 3, 7,
                 id="new_york_by_7_minutes"),
    pytest.param(datetime.datetime(1700, 1, 1, tzinfo=UTC), 62, 60, id="sixty_two_days_hourly"),
]


@pytest.mark.parametrize("start, days, step", CHART_SPANS)
def test_chart_samples_are_the_command_lines_json(start, days, step):
    samples = jovilabe.chart_samples(start, days, step=step)
    expected = run_json("chart", "--from", iso(start), "--days", str(days), "--step", str(step))
    assert expected["step_min"] == step
    assert samples, "an empty span proves nothing"
    as_written = [{**as_json(sample), "moons": sample["moons"]} for sample in samples]
    assert as_written == expected["samples"]
    # Keys in the command line's order, down to the moons', and times aware in UTC.
    assert [list(s) for s in samples] == [list(s) for s in expected["samples"]]
    assert ([list(m) for m in samples[0]["moons"]]
            == [list(m) for m in expected["samples"][0]["moons"]])
    assert all(s["utc"].tzinfo is UTC and s["local"] == s["utc"] for s in samples)
    # Every state is met, so that a state named wrong shows.
    assert {m["state"] for s in samples for m in s["moons"]} == {
        "visible", "transit", "behind", "eclipsed"}


def test_chart_samples_hold_to_the_chart_schema():
    schema = json.loads((SCHEMAS / "chart.schema.json").read_text())
    samples = jovilabe.chart_samples(datetime.datetime(2027, 3, 1, tzinfo=UTC), 2)
    document = run_json("chart", "--from", "2027-03-01T00:00Z", "--days", "2")
    document["samples"] = [{**as_json(s), "moons": s["moons"]} for s in samples]
    validator(schema).validate(document)


def reason(message):
    """What a message says after naming the value (its option, or the parameter)."""
    message = message.strip().split(" (see jovilabe")[0]
    return message[message.index(": ") + 2:]


REFUSALS = [
    pytest.param(lambda: jovilabe.Site(91, 0), ("events", "--lat", "91", "--lon", "0"),
                 id="latitude"),
    pytest.param(lambda: jovilabe.Site(0, 180.5), ("events", "--lat", "0", "--lon", "180.5"),
                 id="longitude"),
    pytest.param(lambda: jovilabe.Site(0, 0, -501),
                 ("events", "--lat", "0", "--lon", "0", "--elevation", "-501"), id="elevation"),
    pytest.param(lambda: jovilabe.events(datetime.datetime(2027, 1, 1, tzinfo=UTC), 36526),
                 ("events", "--days", "36526"), id="days"),
    pytest.param(lambda: jovilabe.mutual(datetime.datetime(2027, 1, 1, tzinfo=UTC), 0),
                 ("mutual", "--days", "0"), id="no_days"),
    pytest.param(lambda: jovilabe.grs(datetime.datetime(2027, 1, 1, tzinfo=UTC), longitude=400),
                 ("grs", "--grs-longitude", "400"), id="red_spot_longitude"),
    pytest.param(lambda: jovilabe.events(datetime.datetime(1130, 4, 1, tzinfo=UTC)),
                 ("events", "--from", "1130-04-01T00:00Z"), id="before_the_forecast"),
    pytest.param(lambda: jovilabe.chart_samples(datetime.datetime(2027, 1, 1, tzinfo=UTC), 63),
                 ("chart", "--days", "63", "--format", "json"), id="chart_days"),
    pytest.param(lambda: jovilabe.chart_samples(datetime.datetime(2027, 1, 1, tzinfo=UTC),
                                                step=61),
                 ("chart", "--step", "61", "--format", "json"), id="chart_step"),
    pytest.param(lambda: jovilabe.chart_samples(datetime.datetime(2027, 1, 1, tzinfo=UTC),
                                                step=0),
                 ("chart", "--step", "0", "--format", "json"), id="chart_no_step"),
    pytest.param(lambda: jovilabe.chart_samples(datetime.datetime(2762, 9, 20, tzinfo=UTC), 30),
                 ("chart", "--from", "2762-09-20T00:00Z", "--days", "30", "--format", "json"),
                 id="chart_after_the_forecast"),
]


@pytest.mark.parametrize("call, arguments", REFUSALS)
def test_bad_values_raise_value_error_in_the_command_lines_words(call, arguments):
    status, _, err = run(*arguments)
    assert status == 2
    with pytest.raises(ValueError) as raised:
        call()
    command_line = reason(err.removeprefix("jovilabe: "))
    assert reason(str(raised.value)) == command_line


def test_a_naive_datetime_is_refused():
    for call in (lambda: jovilabe.events(datetime.datetime(2027, 1, 1)),
                 lambda: jovilabe.mutual(datetime.datetime(2027, 1, 1)),
                 lambda: jovilabe.moons_at(datetime.datetime(2027, 1, 1)),
                 lambda: jovilabe.chart_samples(datetime.datetime(2027, 1, 1))):
        with pytest.raises(ValueError, match="naive datetime"):
            call()
    with pytest.raises(TypeError):
        jovilabe.events("2027-01-01")


def test_searches_release_the_gil():
    """With the switch interval far longer than the search, the main thread runs while the
    worker searches only if the search lets go of the GIL. The main thread sleeps now and then,
    so that the worker can take the GIL back when its search is done."""
    interval = sys.getswitchinterval()
    sys.setswitchinterval(1000)
    started = threading.Event()
    spins = 0

    def search():
        started.set()
        jovilabe.events(datetime.datetime(2027, 1, 1, tzinfo=UTC), 366)

    worker = threading.Thread(target=search)
    try:
        worker.start()
        started.wait()
        while worker.is_alive():
            spins += 1
            if spins % 1000 == 0:
                time.sleep(0)
    finally:
        worker.join()
        sys.setswitchinterval(interval)
    assert spins > 10_000


def test_searches_from_several_threads_give_what_one_gives():
    starts = [datetime.datetime(year, 3, 1, tzinfo=UTC) for year in (1990, 2027, 2150, 2400)]
    alone = [jovilabe.events(start, 30) + jovilabe.mutual(start, 30) for start in starts]
    together = [None] * len(starts)

    def search(i):
        together[i] = jovilabe.events(starts[i], 30) + jovilabe.mutual(starts[i], 30)

    threads = [threading.Thread(target=search, args=(i,)) for i in range(len(starts))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert together == alone


def validator(schema):
    """A validator of schema, its references resolved among the folder's schemas: by the
    referencing library's registry (jsonschema 4.18 on) or a resolver's store (Debian 12's)."""
    schemas = [json.loads(path.read_text()) for path in SCHEMAS.glob("*.schema.json")]
    checker = jsonschema.Draft202012Validator.FORMAT_CHECKER
    try:
        import referencing
        import referencing.jsonschema
    except ImportError:
        store = {s["$id"]: s for s in schemas}
        resolver = jsonschema.RefResolver(schema["$id"], schema, store=store)
        return jsonschema.Draft202012Validator(schema, resolver=resolver, format_checker=checker)
    registry = referencing.Registry().with_resources(
        (s["$id"], referencing.Resource.from_contents(
            s, default_specification=referencing.jsonschema.DRAFT202012)) for s in schemas)
    return jsonschema.Draft202012Validator(schema, registry=registry, format_checker=checker)


@pytest.mark.parametrize("name, listed", [
    pytest.param("events", lambda: jovilabe.events(
        datetime.datetime(2027, 1, 10, tzinfo=UTC), 5, hidden=True,
        site=jovilabe.Site(37.57, 126.98)), id="events"),
    pytest.param("mutual", lambda: jovilabe.mutual(
        datetime.datetime(2027, 1, 1, tzinfo=UTC), 40, site=jovilabe.Site(-33.9, 18.4)),
        id="mutual"),
    pytest.param("grs", lambda: jovilabe.grs(datetime.datetime(2027, 1, 10, tzinfo=UTC), 2,
                                             longitude=70), id="grs"),
])
def test_dicts_hold_to_the_schema(name, listed):
    schema = json.loads((SCHEMAS / f"{name}.schema.json").read_text())
    entries = [as_json(entry) for entry in listed()]
    assert entries
    validator(schema).validate(entries)


def test_help_names_the_keys_and_the_refusals():
    doc = jovilabe.events.__doc__
    for words in ("events(start, days=7, *, hidden=False, site=None, theory=\"l1.2+jup365\")",
                  "uncertainty_min",
                  "ValueError", "GIL"):
        assert words in doc
    assert "max_utc" in jovilabe.mutual.__doc__
    assert "longitude" in jovilabe.grs.__doc__
    for words in ("chart_samples(start, days=7, *, step=10)", "shadow_on_disk", "ValueError",
                  "GIL"):
        assert words in jovilabe.chart_samples.__doc__


def eclipse_of_2026_10_03():
    start = datetime.datetime(2026, 10, 3, tzinfo=UTC)
    return next(e for e in jovilabe.mutual(start, 1)
                if e["kind"] == "eclipse" and (e["actor"], e["target"]) == (1, 2))


def test_curve_is_the_command_lines_curve():
    curve = jovilabe.curve(eclipse_of_2026_10_03())
    expected = run_json("curve", "1e2", "2026-10-03")
    assert curve["event"] == expected["event"] == "1e2"
    assert len(curve["samples"]) == len(expected["samples"])
    for mine, theirs in zip(curve["samples"], expected["samples"]):
        assert iso(mine["utc"]) == theirs["utc"]
        assert mine["seconds_from_max"] == theirs["seconds_from_max"]
        assert abs(mine["flux_target"] - theirs["flux_target"]) < 5e-7


def test_fit_recovers_a_shift_and_refuses_a_partial_curve():
    event = eclipse_of_2026_10_03()
    samples = jovilabe.curve(event)["samples"]
    times = [s["utc"] + datetime.timedelta(seconds=20) for s in samples]
    wiggle = [0.01 * ((i * 7919) % 13 - 6) / 6 for i in range(len(samples))]
    fluxes = [s["flux_pair"] + w for s, w in zip(samples, wiggle)]
    fit = jovilabe.fit(event, times, fluxes, sigmas=[0.01] * len(times))
    assert abs(fit["o_minus_c_s"] - 20) < 1
    assert fit["errors"] == "given"
    third = len(times) // 3
    with pytest.raises(ValueError, match="do not cover the event's minimum"):
        jovilabe.fit(event, times[:third], fluxes[:third])
    with pytest.raises(ValueError, match="as many"):
        jovilabe.fit(event, times, fluxes[:-1])


def test_a_site_querys_occultation_gives_the_sites_curve_and_fit():
    # Europa occults Callisto from Seoul some 2 s before the Earth's centre sees it.
    seoul = jovilabe.Site(37.57, 126.98, 38)
    start = datetime.datetime(2026, 10, 14, tzinfo=UTC)

    def occultation(site):
        return next(e for e in jovilabe.mutual(start, 1, site=site)
                    if e["kind"] == "occultation" and (e["actor"], e["target"]) == (2, 4))

    event = occultation(seoul)
    assert event["topocentric"]
    curve = jovilabe.curve(event, site=seoul)
    expected = run_json("--lat", "37.57", "--lon", "126.98", "--elevation", "38",
                        "curve", "2o4", "2026-10-14")
    assert iso(event["max_utc"]) == expected["mutual"]["max_utc"]
    assert len(curve["samples"]) == len(expected["samples"])
    for mine, theirs in zip(curve["samples"], expected["samples"]):
        assert iso(mine["utc"]) == theirs["utc"]
        assert abs(mine["flux_target"] - theirs["flux_target"]) < 5e-7
    times = [s["utc"] + datetime.timedelta(seconds=20) for s in curve["samples"]]
    fluxes = [s["flux_pair"] for s in curve["samples"]]
    assert abs(jovilabe.fit(event, times, fluxes, site=seoul)["o_minus_c_s"] - 20) < 0.2
    with pytest.raises(ValueError, match="timed as seen from its query's site"):
        jovilabe.curve(event)
    with pytest.raises(ValueError, match="timed from the Earth's centre"):
        jovilabe.fit(occultation(None), times, fluxes, site=seoul)
