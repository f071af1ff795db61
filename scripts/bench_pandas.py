#!/usr/bin/env python3
"""The engine's statistics of seven fiscal years set against pandas.

Usage: bench_pandas.py <data folder> <report_job_bench output>

Reads the hourly values of station 1 from April 1998 to March 2005 out of
the month files into a pandas data frame (not timed), then times pandas
computing the figures the two engine jobs print (the best of five runs, CPU
time, as the engine's benchmark measures it):

- the standards table (report 4) of each fiscal year for the seven items
  and the wind: valid hours and days, mean, highest hour and day, hours and
  days above the limits, the 98 % value of the daily means and the days
  above the limit after the 2 % exclusion;
- the correlation of the hourly NO, NO2 and NOx (report 10) over the seven
  years: for each pair the hours both valid, the coefficient r and the
  regression line.

The engine's times are read from the benchmark's output; the figure is the
engine's time over pandas' time, which must not exceed 1.
"""
import os
import re
import struct
import sys
import time

import numpy as np
import pandas as pd

ITEMS = {1: "SO2", 3: "NO", 4: "NO2", 5: "NOx", 6: "CO", 10: "Ox", 11: "SPM", 12: "WS"}
HOURLY_LIMIT = {"SO2": 100, "NO": 9999, "NO2": 9999, "NOx": 9999, "CO": 200, "Ox": 60, "SPM": 200, "WS": 9999}
DAILY_LIMIT = {"SO2": 40, "NO": 9999, "NO2": 60, "NOx": 9999, "CO": 100, "Ox": 9999, "SPM": 100, "WS": 9999}


def month_values(folder, year, month):
    for kind in "TR":
        path = os.path.join(folder, "%04d%02d.01%s" % (year, month, kind))
        if os.path.exists(path):
            break
    else:
        return None
    raw = open(path, "rb").read()
    n = struct.unpack_from("<h", raw, 0)[0]
    codes = struct.unpack_from("<%dh" % n, raw, 2)
    values = np.frombuffer(raw, dtype="<i2", offset=2 + 2 * n)
    hours = len(values) // n
    values = values[: hours * n].reshape(hours, n).astype(float)
    values[values <= -991] = np.nan
    index = pd.date_range(pd.Timestamp(year, month, 1), periods=hours, freq="h")
    columns = {ITEMS[c]: values[:, i] for i, c in enumerate(codes) if c in ITEMS}
    return pd.DataFrame(columns, index=index)


def load(folder):
    frames = []
    for fiscal in range(1998, 2005):
        for k in range(12):
            year, month = (fiscal, 4 + k) if k < 9 else (fiscal + 1, k - 8)
            frame = month_values(folder, year, month)
            if frame is not None:
                frames.append(frame)
    frame = pd.concat(frames)
    frame["fiscal"] = np.where(frame.index.month >= 4, frame.index.year, frame.index.year - 1)
    frame["month"] = frame.index.year * 100 + frame.index.month
    frame["day"] = frame.index.normalize()
    return frame


def standards(frame):
    items = [c for c in ITEMS.values() if c in frame.columns]
    by_year = frame.groupby("fiscal")[items]
    hours = by_year.count()
    mean = by_year.mean()
    highest = by_year.max()
    above = frame[items].gt(pd.Series(HOURLY_LIMIT)[items]).groupby(frame["fiscal"]).sum()
    days = frame.groupby(["fiscal", "day"])[items]
    daily = days.mean().where(days.count() >= 20)
    by_day_year = daily.groupby(level="fiscal")
    valid_days = by_day_year.count()
    highest_day = by_day_year.max()
    days_above = daily.gt(pd.Series(DAILY_LIMIT)[items]).groupby(level="fiscal").sum()
    # The 98 % value: the daily mean at 98 % of the valid days, ranked.
    p98 = by_day_year.quantile(0.98, interpolation="lower")
    excluded = daily.gt(p98.reindex(daily.index, level="fiscal")).groupby(level="fiscal").sum()
    return hours, mean, highest, above, valid_days, highest_day, days_above, p98, excluded


def correlation(frame):
    out = []
    for a, b in (("NO", "NO2"), ("NO", "NOx"), ("NO2", "NOx")):
        both = frame[[a, b]].dropna()
        x, y = both[a].to_numpy(), both[b].to_numpy()
        r = np.corrcoef(x, y)[0, 1]
        slope, intercept = np.polyfit(x, y, 1)
        out.append((a, b, len(both), r, slope, intercept))
    return pd.DataFrame(out, columns=["a", "b", "n", "r", "slope", "intercept"])


def best_of_five(work, frame):
    best = None
    for _ in range(5):
        start = time.process_time()
        work(frame)
        spent = (time.process_time() - start) * 1000
        best = spent if best is None else min(best, spent)
    return best


def engine_times(path):
    times = {}
    for line in open(path, encoding="utf-8", errors="replace"):
        m = re.match(r"(BM_\w+): ([0-9.]+) ms", line)
        if m:
            times[m.group(1)] = float(m.group(2))
    return times


def main():
    folder, engine_output = sys.argv[1], sys.argv[2]
    frame = load(folder)
    engine = engine_times(engine_output)
    print("pandas %s, %d hours of %d items in memory" % (pd.__version__, len(frame), len(ITEMS)))
    for name, what, work in (
        ("BM_StandardsSevenYears", "standards table (report 4), seven fiscal years", standards),
        ("BM_CorrelationSevenYears", "NO/NO2/NOx hourly correlation (report 10), seven years", correlation),
    ):
        theirs = best_of_five(work, frame)
        ours = engine.get(name)
        if ours is None:
            print("%s: no engine time (%s did not run)" % (what, name))
            continue
        ratio = ours / theirs
        print("engine / pandas in memory, %s: %.2f (limit 1.0) %s; engine %.1f ms, pandas %.1f ms"
              % (what, ratio, "met" if ratio <= 1.0 else "NOT MET", ours, theirs))


if __name__ == "__main__":
    main()
