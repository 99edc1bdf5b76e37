#!/usr/bin/python3
"""Validates run documents of trasor-cli against the JSON Schema (draft 2020-12).

validate_run.py SCHEMA FILE...

Each FILE holds one document, or JSON Lines (one document per line). Prints every violation
with the file, the line and the place in the document, and exits 1 when there is any.
"""
import json
import sys

import jsonschema


def documents(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    try:
        return [(1, json.loads(text))]
    except json.JSONDecodeError:
        return [(n, json.loads(line)) for n, line in enumerate(text.splitlines(), 1) if line]


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failures = 0
    for path in sys.argv[2:]:
        for line, document in documents(path):
            for error in validator.iter_errors(document):
                where = "/".join(str(p) for p in error.absolute_path)
                print(f"{path}:{line}: /{where}: {error.message}")
                failures += 1
    return 1 if failures else 0


sys.exit(main())
