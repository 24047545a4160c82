"""What the reliability scripts read about the client process from /proc."""
import os
from pathlib import Path


def resident_and_descriptors(pid: int) -> tuple[int, int]:
    """The process's resident memory in KiB and the number of its open file descriptors."""
    rss = 0
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            rss = int(line.split()[1])
    return rss, len(os.listdir(f"/proc/{pid}/fd"))
