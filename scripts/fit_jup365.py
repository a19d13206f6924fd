#!/usr/bin/env python3
"""Fits the correction that brings the complete L1.2 theory of the moons to JPL's JUP365, and
measures the error that remains: writes src/events/data/jup365_correction.txt.

    scripts/fit_jup365.py [BUILD_DIR]            # default build/release
    scripts/fit_jup365.py --measure [BUILD_DIR]  # the written coefficients' errors only

It builds and runs jovilabe_l12_partials (src/events/tools) on the JUP365 states of
tests/core/events/data/jup365_states.csv (every 50 days, 1931-2068), which gives the theory's own
state at each epoch and the change of its position and of its velocity with each of its slow
elements (a, l, k, h, q, p). The correction is a change of those elements, for each moon:
- a Chebyshev series in time over the states' years for each element, and
- terms at the theory's own slow frequencies (its terms slower than 0.2 rad/day, of any moon):
  one cosine and one sine for each of l and a, one complex amplitude for each of z = k + ih
  and zeta = q + ip. Sampled every 50 days these alias, but their frequencies are known, so
  they can still be fitted. Faster ones cannot: the epochs tell a frequency only to within
  2 pi / 50 days, so among the theory's hundreds of fast frequencies some alias fits each
  residual, and the term it gives is wrong between the epochs (tried: it fitted the left-out
  epochs to 1-3 km and put the moons 700 km off between them). Each term is also kept no
  larger, at any epoch, than the theory's largest difference from JUP365.
The fit is made on the positions AND the velocities of every other epoch (the even ones) and
judged on both at the rest (the left-out ones). A velocity residual counts divided by the
moon's orbital rate n, turned a quarter turn in the orbit's plane, as the position error that
would give it: an error at the orbital frequency of amplitude A shows as A (an along-track
offset as an along-track one). It is what holds the correction between the epochs: a change
of k, h, q or p moves the moon at its orbital frequency, which the 50-day epochs alias, so a
fit of the positions alone can match them and be off by a hundred kilometres between them
(Ganymede's was: 4 km at the epochs, 110 km in its velocity); the velocity at an epoch sees
that motion. The terms are chosen one at a time, each the one that most lowers the left-out rms,
until a term gains less than GAIN or there are MAX_TERMS; of the series' degrees, the one
whose fit predicts the left-out epochs best is taken among those that leave no epoch (fitted
or left out) farther from JUP365 than the theory alone. The error left on the left-out
epochs, along the track and across it (radial and normal together), by decade, the larger of
the position's and the velocity's, is written with the coefficients, for the forecast's error
bars: the velocity's stands for the error between the epochs.
Needs numpy (Debian's python3-numpy).
"""
import math
import subprocess
import sys
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent))
import generate_l12_series  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
DATA = ROOT / "src/events/data"
STATES = ROOT / "tests/core/events/data/jup365_states.csv"
OUTPUT = DATA / "jup365_correction.txt"
AU_KM = 149597870.7
NAMES = ["Io", "Europa", "Ganymede", "Callisto"]
ELEMENTS = ["a", "l", "k", "h", "q", "p"]
# The series in time: of the chosen degree for a and l, of degree 4 for k, h, q and p. A change
# of k, h, q or p moves a moon at its orbital period, which 50-day steps alias to periods of
# years (Callisto's to 34 years, Ganymede's to 11): fitted to the positions alone, a series
# could follow the alias at the epochs and be wrong between them (degree 1 was kept for that).
# The epochs' velocities, which the fit holds too, tell the true motion from its alias, so the
# slow change of the orbits' shapes and planes can be followed.
ORBIT_DEGREE = 4
STEP_DAYS = 50.0
# A term, as the epochs see it (aliased), goes round at least this many times over the fitted
# years, or a series of degree 12 could stand in for it.
SLOWEST_CYCLES = 4


def alias(frequency):
    """The frequency (rad/day) that a sinusoid seems to have, sampled every STEP_DAYS."""
    turn = 2 * math.pi / STEP_DAYS
    return frequency - (round(frequency / turn) * turn)
DEGREES = [4, 6, 8, 10, 12]
MAX_TERMS = 32  # parts of terms
# A term's amplitude may change over the fitted years as T_1(x) or T_2(x) (x the series' time
# argument): the theory's frequencies were fitted to observations that end around 2003, and a
# frequency off by a little, or an amplitude that drifts, leaves a difference at that
# frequency that grows through the years (Europa's node: its out-of-plane difference).
ORDERS = 2
# A term's parts, each fitted or left out on its own (its columns in term_columns): l moves
# the moon along the track, a across it and along, z = k + ih across it and along at the
# orbit's frequency less the term's, zeta = q + ip out of the plane. A part that does not
# predict the left-out epochs better is left at zero.
PARTS = (("l", (0, 1)), ("z", (2, 3)), ("zeta", (4, 5)), ("a", (6, 7)))
GAIN = 0.02
# The fit's weight of the velocity-implied residual against the position's (the judging weighs
# them alike).
VELOCITY_WEIGHT = 1.0
SLOW_FREQUENCY = 0.2  # rad/day, as the theory's slow lists
# Beyond the states' years the correction fades to nothing over this many days.
FADE_DAYS = 25 * 365.25
FIRST_DECADE = 1930
DECADES = 14


def partials(build):
    subprocess.run(["cmake", "--build", str(build), "--target", "jovilabe_l12_partials"],
                   check=True, stdout=subprocess.DEVNULL)
    tool = build / "src/events/jovilabe_l12_partials"
    text = subprocess.run([str(tool), str(STATES)], check=True, capture_output=True,
                          text=True).stdout
    return np.array([[float(x) for x in line.split(",")] for line in text.splitlines()[1:]])


def implied(dv, frame, rate):
    """A velocity difference (km/day) as the position error (km) that would give it, on the
    local axes: divided by the orbital rate (rad/day) and turned a quarter turn in the plane, so
    that a constant offset along the track (or across it) reads as itself."""
    along, across, normal = frame
    return np.stack([(dv * across).sum(-1), -(dv * along).sum(-1), (dv * normal).sum(-1)],
                    -1) / rate[..., None]


def local_frame(r, v):
    """Unit vectors along the track, across it (in the plane) and out of the plane."""
    along = v / np.linalg.norm(v, axis=1)[:, None]
    normal = np.cross(r, v)
    normal /= np.linalg.norm(normal, axis=1)[:, None]
    return along, np.cross(normal, along), normal


def to_local(vectors, frame):
    return np.stack([(vectors * axis).sum(-1) for axis in frame], -1)


def frequencies(dat, span_days):
    """The theory's slow arguments (phase, rad/day), one per distinct frequency, that go round
    at least SLOWEST_CYCLES times over the fitted years: slower ones the series in time holds."""
    slowest = SLOWEST_CYCLES * (2 * math.pi) / span_days
    _, _, _, _, series, _, _ = generate_l12_series.parse(dat)
    found = {}
    for (_, _), (_, terms) in series.items():
        for amplitude, phase, frequency in terms:
            if abs(frequency) >= SLOW_FREQUENCY or abs(frequency) < slowest:
                continue
            # The same argument in several moons' series differs in the last digits.
            key = round(frequency, 6)
            if key not in found or abs(amplitude) > found[key][2]:
                found[key] = (phase, frequency, abs(amplitude))
    return sorted((p, f) for p, f, _ in found.values())


class Moon:
    def __init__(self, jd, truth, rows, t0, mean_motion, slowest, velocity_weight):
        # The moon's orbital phase at the epochs turns fast enough to tell an offset of k, h,
        # q, p from the series in a and l (Io's and Europa's; Ganymede's and Callisto's alias
        # to periods of 11 and 34 years).
        self.mean_motion = mean_motion
        self.slowest = slowest
        self.orbit_seen = abs(alias(mean_motion)) > 2 * math.pi / (5 * 365.25)
        self.jd = jd
        r, v = rows[:, 2:5], rows[:, 5:8]
        frame = local_frame(r, v)
        self.frame = frame
        # The orbital rate (rad/day) that turns a velocity into a position error.
        self.rate = np.linalg.norm(truth[:, 3:6], axis=1) / np.linalg.norm(truth[:, :3], axis=1)
        # km: along, across, out for the position, then the same for the velocity (implied)
        self.residual = self.difference(truth, rows[:, 2:8])
        # km per unit of each element, on the local axes, position then velocity: (epochs, 6, 6)
        axes = tuple(axis[:, None, :] for axis in frame)
        self.jacobian = np.concatenate(
            [to_local(rows[:, 8:26].reshape(-1, 6, 3) * AU_KM, axes),
             implied(rows[:, 26:44].reshape(-1, 6, 3) * AU_KM, axes, self.rate[:, None])], 2)
        # The fit's weight of each component: the velocity's relative to the position's.
        self.weight = np.array([1.0] * 3 + [velocity_weight] * 3)
        self.t = jd - t0
        self.train = np.arange(len(jd)) % 2 == 0
        self.test = ~self.train
        self.largest = np.linalg.norm(self.residual[:, :3], axis=1).max()

    def difference(self, truth, model):
        """JUP365's state less the model's (epochs, 6: x y z vx vy vz, AU and AU/day) on the
        local axes, km: the position's, then the velocity's as the position error it implies."""
        d = (truth - model) * AU_KM
        return np.concatenate([to_local(d[:, :3], self.frame),
                               implied(d[:, 3:], self.frame, self.rate)], 1)

    def chebyshev_columns(self, x, degree):
        v = np.polynomial.chebyshev.chebvander(x, degree)
        return [self.jacobian[:, e, :] * v[:, n, None] for e in range(6) for n in
                range(series_degree(e, degree, self.orbit_seen) + 1)]

    def term_columns(self, phase, frequency):
        arg = phase + (frequency * self.t)
        c, s = np.cos(arg)[:, None], np.sin(arg)[:, None]
        j = [self.jacobian[:, e, :] for e in range(6)]
        # A part whose motion the epochs alias to near nothing is left out (its coefficients
        # stay zero): l and a move the moon at the term's own frequency, z and zeta at the
        # orbit's less it.
        if abs(alias(frequency)) < self.slowest:
            j[0] = j[1] = 0 * j[0]
        if abs(alias(self.mean_motion - frequency)) < self.slowest:
            j[2] = j[3] = j[4] = j[5] = 0 * j[0]
        return [j[1] * c, j[1] * s,  # l: C cos + S sin
                (j[2] * c) + (j[3] * s), (j[3] * c) - (j[2] * s),  # k + ih: (C + iS) e^(i arg)
                (j[4] * c) + (j[5] * s), (j[5] * c) - (j[4] * s),  # q + ip: likewise
                j[0] * c, j[0] * s]  # a: C cos + S sin

    def part_columns(self, x, phase, frequency, part, order):
        """The two columns of one part of a term (PARTS), its amplitude times T_order(x)."""
        columns = self.term_columns(phase, frequency)
        factor = np.polynomial.chebyshev.chebvander(x, order)[:, order, None]
        return [columns[c] * factor for c in PARTS[part][1]]

    def solve(self, columns):
        a = np.stack(columns, 2)
        rows = (a[self.train] * self.weight[:, None]).reshape(-1, a.shape[2])
        scale = np.sqrt((rows ** 2).sum(0))
        scale[scale == 0] = 1
        coefficients = np.linalg.lstsq(rows / scale,
                                       (self.residual[self.train] * self.weight).reshape(-1),
                                       rcond=None)[0] / scale
        return coefficients, self.residual - (a @ coefficients)

    def worse_epochs(self, remaining):
        """Where the corrected moon is farther from JUP365 than the theory alone (positions)."""
        return (np.linalg.norm(remaining[:, :3], axis=1) >
                np.linalg.norm(self.residual[:, :3], axis=1))

    def worse_velocities(self, remaining):
        """Where the corrected moon's velocity is farther from JUP365's than the theory's."""
        return (np.linalg.norm(remaining[:, 3:], axis=1) >
                np.linalg.norm(self.residual[:, 3:], axis=1))


def series_degree(element, degree, orbit_seen):
    # q and p alone move the moon out of its plane, so their drift is never mistaken for a or
    # l; k and h only where the orbit's phase is seen.
    if element < 2:
        return degree
    return ORBIT_DEGREE if orbit_seen or element >= 4 else -1


class Search:
    """The least-squares fit on the training epochs for a set of columns, and how much a few
    more columns would lower the left-out rms, without refitting the whole."""

    def __init__(self, moon, columns):
        self.moon = moon
        a = np.stack([c for c in columns if np.any(c)], 2)
        train = (a[moon.train] * moon.weight[:, None]).reshape(-1, a.shape[2])
        self.scale = np.sqrt((train ** 2).sum(0))
        self.scale[self.scale == 0] = 1
        self.q, r = np.linalg.qr(train / self.scale)
        self.k = a[moon.test].reshape(-1, a.shape[2]) / self.scale @ np.linalg.inv(r)
        b = (moon.residual[moon.train] * moon.weight).reshape(-1)
        self.fit_residual = b - self.q @ (self.q.T @ b)
        self.test_residual = moon.residual[moon.test].reshape(-1) - self.k @ (self.q.T @ b)

    def score(self, extra):
        """The left-out rms (position and velocity-implied together) with the columns `extra`
        added; none (infinite) where the term
        they make would move the moon farther, at some epoch, than the theory alone is from
        JUP365 anywhere: a term so large only cancels another at the epochs (their aliases
        meet) and is wrong between them, where the change of the elements is no longer small
        either."""
        extra = [c for c in extra if np.any(c)]
        if not extra:
            return math.inf
        e = np.stack(extra, 2)
        train = (e[self.moon.train] * self.moon.weight[:, None]).reshape(-1, e.shape[2])
        test = e[self.moon.test].reshape(-1, e.shape[2])
        projection = self.q.T @ train
        d = np.linalg.lstsq(train - self.q @ projection, self.fit_residual, rcond=None)[0]
        if np.linalg.norm((e @ d)[:, :3], axis=1).max() > self.moon.largest:
            return math.inf
        change = (test - self.k @ projection) @ d
        remaining = self.test_residual - change
        return math.sqrt((remaining ** 2).sum() / self.moon.test.sum())


def fit_moon(moon, x, arguments, resolution):
    best = None
    for degree in DEGREES:
        columns = moon.chebyshev_columns(x, degree)
        chosen = []
        search = Search(moon, columns)
        score = math.sqrt((search.test_residual ** 2).sum() / moon.test.sum())
        while len(chosen) < MAX_TERMS:
            trials = [(search.score(moon.part_columns(x, phase, frequency, part, order)), phase,
                       frequency, part, order)
                      for phase, frequency in arguments for part in range(len(PARTS))
                      for order in range(ORDERS + 1)
                      if not any(abs(frequency - f) < resolution and (part, order) == (q, o)
                                 for _, f, q, o in chosen)]
            trial = min(trials, default=(math.inf,))
            if trial[0] > score * (1 - GAIN):
                break
            score = trial[0]
            chosen.append(trial[1:])
            columns = columns + moon.part_columns(x, *trial[1:])
            search = Search(moon, columns)
        coefficients, remaining = moon.solve(columns)
        worse = int(moon.worse_epochs(remaining).sum())
        print(f"  degree {degree:2d}: {len(chosen):2d} terms, left-out rms {score:.2f} km,"
              f" {worse} epochs worse than the theory alone", file=sys.stderr)
        if best is None or (worse, score) < best[0]:
            best = ((worse, score), degree, chosen, coefficients, remaining)
    _, degree, chosen, coefficients, remaining = best
    return degree, chosen, coefficients, remaining


def term_lines(chosen, coefficients):
    """The chosen parts, with their fitted coefficients, as the file's `term` lines: one line
    for each argument, the parts not chosen zero."""
    merged = {}
    for i, (phase, frequency, part, order) in enumerate(chosen):
        line = merged.setdefault((phase, frequency, order), [0.0] * 8)
        for j, column in enumerate(PARTS[part][1]):
            line[column] = coefficients[(2 * i) + j]
    return [f"term {number(phase)} {number(frequency)} {order} " +
            " ".join(number(v) for v in c) for (phase, frequency, order), c in merged.items()]


def year(jd):
    return 2000.0 + (jd - 2451545.0) / 365.25


def rms(values):
    return float(np.sqrt((values ** 2).mean())) if len(values) else float("nan")


def number(x):
    return repr(float(x))


def corrected_remaining(build, moons, states):
    """What the corrected theory, as the program computes it (the written file compiled),
    leaves at each moon's epochs, km on the theory's local axes (the position's, then the
    velocity's as the position error it implies): the fit's own figures are those of its
    linear model, whose error grows with the size of the change."""
    subprocess.run(["cmake", "--build", str(build), "--target", "jovilabe_l12_partials"],
                   check=True, stdout=subprocess.DEVNULL)
    tool = build / "src/events/jovilabe_l12_partials"
    text = subprocess.run([str(tool), "--corrected", str(STATES)], check=True,
                          capture_output=True, text=True).stdout
    corrected = np.array([[float(x) for x in line.split(",")] for line in text.splitlines()[1:]])
    if not np.array_equal(corrected[:, :2], states[:, :2]):
        sys.exit("the corrected positions' epochs are not the states'")
    remaining = []
    for m, moon in enumerate(moons):
        pick = states[:, 1] == m + 1
        remaining.append(moon.difference(states[pick, 2:8], corrected[pick, 2:8]))
    return remaining


def sigma_lines(moon, remaining):
    years = year(moon.jd)
    lines = []
    for d in range(DECADES):
        pick = moon.test & (years >= FIRST_DECADE + 10 * d) & (years < FIRST_DECADE + 10 * (d + 1))
        # The larger of the position's error and the velocity's: the one at the epochs, the
        # other what the moon's motion there says of the error between them.
        along = max(rms(remaining[pick, 0]), rms(remaining[pick, 3]))
        across = max(rms(np.hypot(remaining[pick, 1], remaining[pick, 2])),
                     rms(np.hypot(remaining[pick, 4], remaining[pick, 5])))
        lines.append(f"sigma {FIRST_DECADE + 10 * d} {along:.1f} {across:.1f}")
    return lines


def main():
    arguments_given = [a for a in sys.argv[1:] if a != "--measure"]
    measure_only = "--measure" in sys.argv[1:]
    build = Path(arguments_given[0]) if arguments_given else ROOT / "build/release"
    rows = partials(build)
    states = np.genfromtxt(STATES, delimiter=",", skip_header=1,
                           usecols=(0, 1, 3, 4, 5, 6, 7, 8))
    if not np.array_equal(states[:, :2], rows[:, :2]):
        sys.exit("the partials' epochs are not the states'")
    parsed = generate_l12_series.parse(DATA / "GalileanL1.2.dat")
    t0 = parsed[0]
    first, last = states[:, 0].min(), states[:, 0].max()
    arguments = frequencies(DATA / "GalileanL1.2.dat", last - first)
    resolution = 2 * math.pi / (last - first)

    head = [
        "# The correction of the complete L1.2 to JPL's JUP365, written by scripts/fit_jup365.py",
        "# (re-run it to remake this file; do not edit). Elements as the theory's: a in AU, l in",
        "# radians, k, h, q, p dimensionless; t = JD(TDB) - 2433282.5 days.",
        "# span FIRST_JD LAST_JD FADE_DAYS: x = (2 JD - FIRST - LAST) / (LAST - FIRST) is the",
        "#   Chebyshev argument; beyond the span x is held at its end and the whole correction",
        "#   fades to nothing over FADE_DAYS (weight 1 - 3 s^2 + 2 s^3, s the days beyond / FADE).",
        "# moon N DEGREE TERMS: then six lines `chebyshev E c0 ... cDEGREE` (E = a l k h q p; the",
        "#   sum of c_n T_n(x), no coefficient halved), TERMS lines `term PHASE FREQUENCY N lC lS",
        "#   zC zS zetaC zetaS aC aS` (arg = PHASE + FREQUENCY t, each amplitude times T_N(x): l +=",
        "#   lC cos + lS sin, k + ih += (zC + i zS) exp(i arg), q + ip += (zetaC + i zetaS)",
        "#   exp(i arg), a += aC cos + aS sin),",
        "#   and DECADES lines `sigma DECADE ALONG_KM ACROSS_KM`: the rms the corrected theory, as",
        "#   the program computes it, leaves on the left-out epochs of that decade, along the track",
        "#   and across it (radial and normal together).",
        f"span {number(first)} {number(last)} {number(FADE_DAYS)}",
    ]
    x = (2 * states[:, 0] - first - last) / (last - first)
    moons = []
    blocks = []  # each moon's lines but its sigmas
    if measure_only:
        # The coefficients as written; only the error they leave is measured again.
        for line in OUTPUT.read_text(encoding="ascii").splitlines():
            if line.startswith("moon "):
                blocks.append([])
            if blocks and not line.startswith(("sigma ", "#", "span ")):
                blocks[-1].append(line)
    for m in range(4):
        pick = states[:, 1] == m + 1
        moon = Moon(states[pick, 0], states[pick, 2:8], rows[pick], t0,
                    parsed[4][(m + 1, "L")][0][1], SLOWEST_CYCLES * (2 * math.pi) / (last - first),
                    VELOCITY_WEIGHT)
        moons.append(moon)
        if measure_only:
            continue
        degree, chosen, coefficients, remaining = fit_moon(moon, x[pick], arguments, resolution)
        terms = term_lines(chosen, coefficients[-2 * len(chosen):] if chosen else [])
        block = [f"moon {m + 1} {degree} {len(terms)}"]
        base = 0
        for e, name in enumerate(ELEMENTS):
            count = series_degree(e, degree, moon.orbit_seen) + 1
            c = coefficients[base:base + count]
            base += count
            block.append(f"chebyshev {name} " + " ".join(number(v) for v in c if count) +
                         ("" if count else "0.0"))
        block += terms
        blocks.append(block)
        # The linear model's figures for now: the program is built on them below.
        moon.sigmas = sigma_lines(moon, remaining)
    if not measure_only:
        OUTPUT.write_text("\n".join(head + [line for m, block in enumerate(blocks)
                                             for line in block + moons[m].sigmas]) + "\n",
                          encoding="ascii")
    measured = corrected_remaining(build, moons, states)
    out = list(head)
    report = []
    for m, (moon, block, remaining) in enumerate(zip(moons, blocks, measured)):
        out += block + sigma_lines(moon, remaining)
        years = year(moon.jd)
        window = moon.test & (years >= 1990) & (years <= 2030)
        before = [rms(moon.residual[window, i]) for i in range(3)]
        after = [rms(remaining[window, i]) for i in range(3)]
        velocity = [rms(np.linalg.norm(r[window, 3:], axis=1)) for r in (moon.residual, remaining)]
        worst = np.argmax(np.linalg.norm(remaining[:, :3], axis=1))
        worse = moon.worse_epochs(remaining)
        worse_velocity = moon.worse_velocities(remaining)
        if worse.any():
            print(f"{NAMES[m]}: {int(worse.sum())} epochs worse than the theory alone",
                  file=sys.stderr)
        report.append(f"{NAMES[m]:9s} {block[0]}; left out 1990-2030,"
                      f" km rms along/across/out: before {before[0]:6.1f} {before[1]:5.1f}"
                      f" {before[2]:6.1f}, after {after[0]:5.1f} {after[1]:5.1f} {after[2]:5.1f};"
                      f" velocity-implied before {velocity[0]:6.1f}, after {velocity[1]:5.1f};"
                      f" worst epoch {year(moon.jd[worst]):.1f}"
                      f" ({np.linalg.norm(remaining[worst, :3]):.1f} km), {int(worse.sum())} epochs"
                      f" worse than the theory alone ({int(worse_velocity.sum())} in velocity)")
    OUTPUT.write_text("\n".join(out) + "\n", encoding="ascii")
    print("\n".join(report))


if __name__ == "__main__":
    main()
