#!/usr/bin/env python3
"""The common filter's sixteen conditions written plainly in Python over a ticket store, as
a yardstick for the C++ filter run. Usage: filter_reference.py STORE [LIMIT]; prints the
tickets judged, kept and removed and the seconds spent."""
import struct
import sys
import time

PIVOT = 16  # big numbers of the 1..30 game start here
PRIMES = {1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29}


def longest_class_run(nums, test):
    best = run = 0
    for n in nums:
        run = run + 1 if test(n) else 0
        best = max(best, run)
    return best


def longest_ascending(nums):
    best = run = 1
    for a, b in zip(nums, nums[1:]):
        run = run + 1 if b - a == 1 else 1
        best = max(best, run)
    return best


def run_groups(nums):
    groups, inside = 0, False
    for a, b in zip(nums, nums[1:]):
        if b - a == 1:
            if not inside:
                groups += 1
            inside = True
        else:
            inside = False
    return groups


def ac_value(nums):
    diffs = {abs(a - b) for i, a in enumerate(nums) for b in nums[i + 1:]}
    return len(diffs) - (len(nums) - 1)


CONDITIONS = [
    (lambda t: sum(1 for n in t if n % 2), 2, 5),
    (lambda t: sum(1 for n in t if n >= PIVOT), 2, 5),
    (sum, 60, 180),
    (max, 28, 36),
    (min, 1, 8),
    (lambda t: longest_class_run(t, lambda n: n % 2 == 1), 0, 3),
    (lambda t: longest_class_run(t, lambda n: n % 2 == 0), 0, 3),
    (lambda t: sum(n % 10 for n in t), 18, 48),
    (lambda t: max(t) - min(t), 22, 36),
    (lambda t: max(b - a for a, b in zip(t, t[1:])), 8, 18),
    (ac_value, 6, 16),
    (lambda t: sum(1 for a, b in zip(t, t[1:]) if b - a == 1), 0, 3),
    (lambda t: sum(1 for n in t if n in PRIMES), 2, 4),
    (lambda t: len({n % 10 for n in t}), 3, 6),
    (run_groups, 0, 2),
    (longest_ascending, 0, 3),
]


def killed(ticket):
    for value, low, high in CONDITIONS:
        v = value(ticket)
        if v < low or v > high:
            return True
    return False


def main():
    store = sys.argv[1]
    limit = int(sys.argv[2]) if len(sys.argv) > 2 else None
    started = time.perf_counter()
    with open(store, "rb") as f:
        header = f.read(32)
        count, records, length = struct.unpack("<iii", header[:12])
        if limit is not None:
            records = min(records, limit)
        kept_out, removed_out = [], []
        for _ in range(records):
            record = f.read(length)
            ticket = [int(x) for x in record.decode("ascii").split()]
            (removed_out if killed(ticket) else kept_out).append(record)
    seconds = time.perf_counter() - started
    print(records, len(kept_out), len(removed_out), f"{seconds:.6f}")


if __name__ == "__main__":
    main()
