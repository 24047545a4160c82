#!/usr/bin/python3
"""Writes a WOFF2 font as plain TrueType: Qt would otherwise inflate it at every start.

Usage: woff2_to_ttf.py SOURCE.woff2 TARGET.ttf
"""
import sys

from fontTools.ttLib import TTFont


def main():
    source, target = sys.argv[1], sys.argv[2]
    font = TTFont(source)
    font.flavor = None
    font.save(target)


if __name__ == "__main__":
    main()
