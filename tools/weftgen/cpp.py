"""Turns a family into C++: its records, its client, and the calls that the tests make."""

from definitions import DefinitionError

KEYWORDS = {"default", "delete", "export", "new", "operator", "private", "public", "register", "template"}
SCALAR_TYPES = {
    "text": "std::string",
    "bool": "bool",
    "int": "std::int32_t",
    "long": "std::int64_t",
    "double": "double",
    "date": "Core::DateTime",
    "map": "Core::Value",
    "any": "Core::Value",
}


def identifier(name):
    return name + "_" if name in KEYWORDS else name


def comment_lines(comment):
    return [f"// {comment}"] if comment else []


def source_file(family, includes, body, header=False):
    lines = [f"// Generated from src/weft/families/{family.name}.family."]
    lines += ["#pragma once", ""] if header else [""]
    lines += [f'#include "{path}"' for path in includes]
    return "\n".join(lines + [""] + body) + "\n"


def namespace(name, body):
    return [f"namespace {name} {{", ""] + body + [f"}}  // namespace {name}", ""] if body else []


# Records


def cpp_type(used, owner=None):
    name = SCALAR_TYPES.get(used.name, used.name)
    if used.shape == "item":
        name = f"std::vector<{name}>"
    elif used.shape == "entry":
        name = f"Core::OrderedMap<std::string, {name}>"
    elif used.name == owner:
        return f"std::shared_ptr<{name}>"
    elif used.name not in SCALAR_TYPES:
        return f"std::optional<{name}>"
    return f"std::optional<{name}>" if used.optional else name


def in_dependency_order(family):
    ordered = {}

    def visit(model, trail):
        if model.name in trail:
            raise DefinitionError(model.place, f"{model.name} contains itself through {trail[-1]}")
        for used in model.types():
            if used.name in family.models and used.name != model.name:
                visit(family.models[used.name], trail + [model.name])
        ordered.setdefault(model.name, model)

    for model in family.models.values():
        visit(model, [])
    return ordered.values()


def model_declaration(model):
    lines = comment_lines(model.comment)
    if model.alias:
        return lines + [f"using {model.name} = {cpp_type(model.alias)};", ""]
    lines += [f"struct {model.name} {{", f"  static void Describe(Core::TypeTable<{model.name}>& type);", ""]
    for member in model.fields:
        remark = f"  // {member.comment}" if member.comment else ""
        lines.append(f"  {cpp_type(member.type, model.name)} {identifier(member.name)}{{}};{remark}")
    return lines + ["};", ""]


def field_marks(used):
    if used.name == "date" and used.shape == "plain":
        return ", Utils::Json::JsonIsoDateTimeConverterAttribute()"
    if not used.optional and (used.shape != "plain" or used.name == "text"):
        return ", Utils::Json::OmitWhenEmpty()"
    return ""


def model_description(model):
    lines = [f"void {model.name}::Describe(Core::TypeTable<{model.name}>& type) {{"]
    lines.append("  type.Attribute(Utils::Json::JsonSerializationAttribute());")
    for member in model.fields:
        pointer = f"&{model.name}::{identifier(member.name)}"
        lines.append(f'  type.Field("{member.name}", {pointer}{field_marks(member.type)});')
    return lines + ["}", ""]


def models_header(family):
    body = [line for model in in_dependency_order(family) for line in model_declaration(model)]
    return source_file(family, ["weft/model.h"], namespace(f"Weft::SDK::{family.name}::Model", body), header=True)


# Operations


def path_object(name, placeholders):
    members = [f"  std::optional<std::string> {identifier(placeholder)};" for placeholder in placeholders]
    return [f"struct {name} {{"] + members + ["};", ""]


def result_declaration(operation):
    name, payload = operation.title + "Result", operation.payload
    if not payload:
        return [f"struct {name} : WeftBaseResult {{}};", ""]
    return [
        f"struct {name} : WeftBaseResult {{",
        f"  std::optional<Model::{payload}> {payload};",
        f"  static constexpr auto kPayload = &{name}::{payload};",
        f'  static constexpr std::string_view kPayloadName = "{payload}";',
        "};",
        "",
    ]


def has_session(mode):
    return mode in ("user", "userapp")


def parameters(operation, mode):
    """The full form's parameters as a map from name to type."""
    candidates = [
        (operation.body, "body", f"const Model::{operation.body}&"),
        (operation.placeholders, "pathParams", f"const Path::{operation.title}PathObject&"),
        (has_session(mode), "sessionToken", "const std::string&"),
        (True, "queryParams", "const QueryParams&"),
        (True, "callback", f"const ResultCallback<Result::{operation.title}Result>&"),
    ]
    return {name: type_name for present, name, type_name in candidates if present}


def signature(operation, mode, short=False):
    listed = [f"{type_name} {name}" for name, type_name in parameters(operation, mode).items()
              if not (short and name == "queryParams")]
    return f"{identifier(operation.name)}({', '.join(listed)})"


def interface_declaration(family):
    lines = comment_lines(family.comment)
    lines += [f"class {family.interface} {{", " public:", f"  virtual ~{family.interface}() = default;"]
    for operation in family.operations:
        required = f"; the query needs {', '.join(operation.required_keys)}" if operation.required_keys else ""
        lines += ["", f"  // {operation.verb} {operation.path}{required}"]
        for mode, short in operation.overloads():
            if short:
                lines.append(f"  void {signature(operation, mode, short=True)};")
            else:
                lines.append(f"  virtual void {signature(operation, mode)} = 0;")
    return lines + ["};", ""]


def client_declaration(family):
    client = family.interface + "Client"
    lines = [f"class {client};", f"using {client}Builder = FamilyClientBuilder<{client}>;", ""]
    lines += [f"class {client} : public FamilyClient, public {family.interface} {{", " public:"]
    lines += ["  using FamilyClient::FamilyClient;", f"  static {client}Builder Builder() {{ return {{}}; }}", ""]
    for operation in family.operations:
        lines.append(f"  using {family.interface}::{identifier(operation.name)};")
        lines += [f"  void {signature(operation, mode)} override;" for mode in operation.modes]
    return lines + ["};", ""]


def client_header(family):
    paths = [line for entry in family.path_objects.items() for line in path_object(*entry)]
    results = [line for operation in family.operations for line in result_declaration(operation)]
    body = namespace("Path", paths) + namespace("Result", results)
    body += interface_declaration(family) + client_declaration(family)
    includes = ["weft/family_client.h", f"weft/families/{family.name}_models.h"]
    return source_file(family, includes, namespace(f"Weft::SDK::{family.name}", body), header=True)


def full_form(family, operation, mode):
    row = {
        "name": f'"{operation.name}"',
        "verb": f'"{operation.verb}"',
        "path": f'"{operation.path}"',
        "requiredKeys": '"' + "&".join(operation.required_keys) + '"',
        "mode": f"WeftClient::{mode.upper()}",
        "successCodes": "{" + ", ".join(map(str, operation.success_codes)) + "}",
        "logsFailures": str(operation.logs_failures(mode)).lower(),
        "escaping": "PathEscaping::" + ("All" if operation.escape_all else "Structure"),
    }
    values = ", ".join(f"pathParams.{identifier(name)}" for name in operation.placeholders)
    arguments = [
        "Utils::Json::JsonHelpers::Serialize(body)" if operation.body else "std::nullopt",
        "{" + values + "}",
        "sessionToken" if has_session(mode) else "{}",
        "queryParams",
    ]
    return [
        f"void {family.interface}Client::{signature(operation, mode)} {{",
        "  static constexpr Operation kOperation{" + ", ".join(f".{k} = {v}" for k, v in row.items()) + "};",
        f"  Send(kOperation, {{{', '.join(arguments)}}}, ReplyHandlerFor(callback));",
        "}",
        "",
    ]


def short_form(family, operation, mode):
    arguments = ["QueryParams()" if name == "queryParams" else name for name in parameters(operation, mode)]
    return [
        f"void {family.interface}::{signature(operation, mode, short=True)} {{",
        f"  {identifier(operation.name)}({', '.join(arguments)});",
        "}",
        "",
    ]


def client_source(family):
    records = [model for model in family.models.values() if not model.alias]
    body = namespace("Model", [line for model in records for line in model_description(model)])
    for operation in family.operations:
        for mode in operation.modes:
            body += full_form(family, operation, mode)
            body += short_form(family, operation, mode) if operation.has_short_form else []
    includes = [f"weft/families/{family.name}.h", "weft/reply_handler.h"]
    return source_file(family, includes, namespace(f"Weft::SDK::{family.name}", body))


# Calls for the tests


def sample_reply(family, operation):
    alias = family.models[operation.payload].alias if operation.payload else None
    return "[]" if alias and alias.shape == "item" else "{}"


def sample_call(family, operation, mode):
    """The shortest overload, with each path value and required query value named after its key."""
    path_values = ", ".join(f'.{identifier(name)} = "{name}"' for name in operation.placeholders)
    query_values = ", ".join(f'{{"{key}", "{key}"}}' for key in operation.required_keys)
    samples = {
        "body": f"{family.name}::Model::{operation.body}()",
        "pathParams": f"{family.name}::Path::{operation.title}PathObject{{{path_values}}}",
        "sessionToken": "probe.sessionToken",
        "queryParams": None if operation.has_short_form else f"QueryParams{{{query_values}}}",
        "callback": f"probe.Callback<{family.name}::Result::{operation.title}Result>()",
    }
    arguments = [samples[name] for name in parameters(operation, mode) if samples[name]]
    client = f"{family.name}::{family.interface}Client"
    return f"probe.Client<{client}>()->{identifier(operation.name)}({', '.join(arguments)});"


def test_rows(families):
    lines = ["// Generated from src/weft/families."]
    lines += [f'#include "weft/families/{family.name}.h"' for family in families]
    lines += ['#include "weft/families/operation_rows.h"', "", "using namespace Weft::SDK;", ""]
    lines += ["std::vector<Testing::OperationRow> Testing::AllOperationRows() {", "  return {"]
    for family in families:
        for operation in family.operations:
            query = "&".join(f"{key}={key}" for key in operation.required_keys)
            url = operation.path.replace("{", "").replace("}", "") + (query and "?" + query)
            for mode in operation.modes:
                lines.append(
                    f'      {{"{operation.name}", "{mode}", "{operation.verb}", "{url}", '
                    f"{str(bool(operation.body)).lower()}, {(operation.success_codes or [0])[0]}, "
                    f'"{sample_reply(family, operation)}", '
                    f"[](OperationProbe& probe) {{ {sample_call(family, operation, mode)} }}}},")
    return "\n".join(lines + ["  };", "}", ""])
