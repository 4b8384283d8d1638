"""Reads the *.family files. docs/backend-client.md describes their notation."""

import re
from dataclasses import dataclass, field
from pathlib import Path

SCALARS = {"text", "bool", "int", "long", "double", "date", "map", "any"}
SIGNINGS = {"app", "user", "userapp", "master", "user+master", "master+user"}
VERBS = {"GET", "POST", "PUT", "DELETE"}
TYPE = re.compile(r"(?:(?P<plain>\w+)|\[(?P<item>\w+)\]|\{(?P<entry>\w+)\})(?P<optional>\?)?")


class DefinitionError(Exception):
    def __init__(self, place, message):
        super().__init__(f"{place}: error: {message}")


@dataclass
class Type:
    name: str
    shape: str  # "plain", "item" (a list of them) or "entry" (a map from text to them)
    optional: bool


@dataclass
class Field:
    name: str
    type: Type
    comment: str


@dataclass
class Model:
    name: str
    place: str
    comment: str
    alias: Type | None = None
    fields: list[Field] = field(default_factory=list)

    def types(self):
        return [self.alias] if self.alias else [member.type for member in self.fields]


@dataclass
class Operation:
    name: str
    place: str
    modes: list[str]
    verb: str
    path: str
    required_keys: list[str]
    body: str | None = None
    payload: str | None = None
    success_codes: list[int] = field(default_factory=list)
    has_short_form: bool = True
    escape_all: bool = False

    @property
    def title(self):
        return capitalised(self.name)

    @property
    def placeholders(self):
        return re.findall(r"\{(\w+)\}", self.path)

    def logs_failures(self, mode):
        """The administrative twin of a user's operation fails silently."""
        return self.payload is not None and (len(self.modes) == 1 or mode != "master")

    def overloads(self):
        """The full forms in the order of the signing, then the short forms in the opposite order."""
        shorts = [(mode, True) for mode in reversed(self.modes)] if self.has_short_form else []
        return [(mode, False) for mode in self.modes] + shorts


@dataclass
class Family:
    name: str
    comment: str = ""
    escape_all: bool = False
    operations: list[Operation] = field(default_factory=list)
    models: dict[str, Model] = field(default_factory=dict)
    path_objects: dict[str, list[str]] = field(default_factory=dict)

    @property
    def interface(self):
        return "Weft" + capitalised(self.name)


@dataclass
class Statement:
    """An unindented line with the comment above it and the indented lines below it."""

    place: str
    text: str
    comment: str
    lines: list[tuple[str, str, str]] = field(default_factory=list)  # place, text, comment


def capitalised(name):
    return name[0].upper() + name[1:]


def read_statements(file):
    statements = []
    comment = ""
    for number, line in enumerate(file.read_text().splitlines(), 1):
        place = f"{file}:{number}"
        text, _, remark = (part.strip() for part in line.partition("#"))
        if not text:
            comment = f"{comment} {remark}".strip() if remark else ""
        elif not line[0].isspace():
            statements.append(Statement(place, text, comment))
            comment = ""
        elif statements:
            statements[-1].lines.append((place, text, remark))
        else:
            raise DefinitionError(place, "an indented line must follow an op or a model")
    return statements


def read_type(place, text):
    match = TYPE.fullmatch(text.strip())
    if not match:
        raise DefinitionError(place, f"'{text.strip()}' is not a type")
    shape = next(shape for shape in ("plain", "item", "entry") if match[shape])
    return Type(match[shape], shape, bool(match["optional"]))


def read_model(statement):
    name, _, alias = statement.text.removeprefix("model").partition("=")
    model = Model(name.strip(), statement.place, statement.comment)
    if alias:
        model.alias = read_type(statement.place, alias)
    if bool(alias) == bool(statement.lines):
        raise DefinitionError(statement.place, "a model has either '= TYPE' or fields")
    for place, text, comment in statement.lines:
        names, _, type_text = text.partition(":")
        for field_name in names.split(","):
            model.fields.append(Field(field_name.strip(), read_type(place, type_text), comment))
            comment = ""
    return model


def read_operation(statement, family):
    words = " ".join([statement.text] + [text for _, text, _ in statement.lines]).split()
    if len(words) < 5 or words[2] not in SIGNINGS or words[3] not in VERBS or words[4][0] != "/":
        raise DefinitionError(statement.place, "expected: op NAME SIGNING VERB /PATH")
    _, name, signing, verb, url = words[:5]
    path, _, query = url.partition("?")
    operation = Operation(name, statement.place, signing.split("+"), verb, path, re.findall(r"[^&]+", query))
    operation.has_short_form = not query
    operation.escape_all = family.escape_all

    rest = iter(words[5:])
    for word in rest:
        if word == "->":
            operation.payload = next(rest, "")
            operation.success_codes = [200]
        elif word == "full-only":
            operation.has_short_form = False
        elif word == "escape-all":
            operation.escape_all = True
        elif operation.payload and re.fullmatch(r"\d{3}(\|\d{3})?", word):
            operation.success_codes = [int(code) for code in word.split("|")]
        elif verb in ("POST", "PUT") and not operation.body and not operation.payload:
            operation.body = word
        else:
            raise DefinitionError(statement.place, f"unexpected '{word}'")
    return operation


def add_statement(family, statement):
    keyword, *words = statement.text.split()
    if keyword == "escape-all":
        family.escape_all = True
    elif keyword == "path" and words:
        family.path_objects[words[0]] = words[1:]
    elif keyword == "model":
        model = read_model(statement)
        if family.models.setdefault(model.name, model) is not model:
            raise DefinitionError(statement.place, f"{model.name} is defined twice")
    elif keyword == "op":
        operation = read_operation(statement, family)
        if any(other.name == operation.name for other in family.operations):
            raise DefinitionError(statement.place, f"{operation.name} is defined twice")
        family.operations.append(operation)
        if operation.placeholders:
            family.path_objects[operation.title + "PathObject"] = operation.placeholders
    else:
        raise DefinitionError(statement.place, f"unexpected '{keyword}'")


def check_references(family):
    for model in family.models.values():
        for used in model.types():
            if used.name not in SCALARS and used.name not in family.models:
                raise DefinitionError(model.place, f"unknown type '{used.name}'")
    for operation in family.operations:
        for name in (operation.body, operation.payload):
            if name is not None and name not in family.models:
                raise DefinitionError(operation.place, f"unknown model '{name}'")


def read_family(file: Path):
    family = Family(file.stem, file.read_text().partition("\n")[0].lstrip("# "))
    for statement in read_statements(file):
        add_statement(family, statement)
    check_references(family)
    return family
