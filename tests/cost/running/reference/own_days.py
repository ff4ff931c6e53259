#!/usr/bin/env python3
"""A plant's year worked from its systems, each carried on the days of its
own rooms. Never calls the program: it reads the run's system listing
(年間熱負荷(系統).txt), the sample master's holiday patterns and what the job
says of the plan's systems (each on the rooms of one holiday pattern).

On each calculation day a pattern stands for its month's days (a month of
two calculation days halved, the first taking the lower half). A system
with fewer days runs on some of the days of one with more: on the days of
the class of T days (T one of the systems' counts) the systems of T or
more days run, for T less the next smaller count. In each class the
plant's hourly load is the sum of its running systems' positive hourly
totals, by their storeys; the year adds each class's day sums, by mode,
times its days, each class of a day made a whole kWh as the monthly
totals are.

    python3 own_days.py job.json

job.json: "listing" (the system listing), "plan", "systems": each
"heading" (its label in the listing, "101"), "storeys" and "pattern".
Prints the plant's cooling and heating of the year, kWh.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import day_mode  # noqa: E402


def main():
    with open(sys.argv[1], encoding='utf-8') as f:
        job = json.load(f)
    pattern_days = day_mode.master()
    days = day_mode.listing(job['listing'])
    systems = job['systems']
    year = [0, 0]
    for k, (month, plans) in enumerate(days):
        listed = plans[job['plan']]
        own = [day_mode.counts(days, [s['pattern']], pattern_days, k)[0] for s in systems]
        counts = sorted(set(own))
        for i, t in enumerate(counts):
            weight = t - (counts[i - 1] if i > 0 else 0)
            load = [[0] * 24, [0] * 24]
            for s, n in zip(systems, own):
                if n < t:
                    continue
                blocks = listed[s['heading']]
                if len(blocks) != 1:
                    sys.exit('system %s of one pattern lists %d blocks' % (s['heading'], len(blocks)))
                for m in range(2):
                    for h in range(24):
                        load[m][h] += max(0, blocks[0][1][m][h]) * s['storeys']
            for m in range(2):
                year[m] += int(sum(load[m]) * weight / 1000 + 0.5)
    print('%d %d' % (year[0], year[1]))


if __name__ == '__main__':
    main()
