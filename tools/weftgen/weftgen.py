#!/usr/bin/env python3
"""Writes the C++ of the backend client's families from their definitions."""

import argparse
import sys
from pathlib import Path

import cpp
from definitions import DefinitionError, read_family


def write_if_changed(file, text):
    """An untouched file keeps its time stamp, so nothing that includes it is compiled again."""
    if not file.exists() or file.read_text() != text:
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path, help="the folder to write to")
    parser.add_argument("definitions", type=Path, nargs="+", help="*.family files")
    options = parser.parse_args()

    families = [read_family(file) for file in options.definitions]
    for family in families:
        write_if_changed(options.output / f"{family.name}_models.h", cpp.models_header(family))
        write_if_changed(options.output / f"{family.name}.h", cpp.client_header(family))
        write_if_changed(options.output / f"{family.name}.cpp", cpp.client_source(family))
    write_if_changed(options.output / "operation_rows.cpp", cpp.test_rows(families))


if __name__ == "__main__":
    try:
        main()
    except DefinitionError as error:
        sys.exit(str(error))
