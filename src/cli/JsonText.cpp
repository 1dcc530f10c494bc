#include "cli/JsonText.h"

#include "program/DiagnosticTexts.h"

#include <charconv>
#include <cmath>
#include <cstdio>

void appendDouble(std::string& out, double v) {
    if (std::isnan(v)) {
        out += "\"nan\"";
    } else if (std::isinf(v)) {
        out += v > 0 ? "\"inf\"" : "\"-inf\"";
    } else {
        char buffer[32];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v); // shortest round trip
        out.append(buffer, r.ptr);
    }
}

void appendPoint(std::string& out, const Point3& p) {
    out += '[';
    appendDouble(out, p.x);
    out += ',';
    appendDouble(out, p.y);
    out += ',';
    appendDouble(out, p.z);
    out += ']';
}

void appendKey(std::string& out, const char* key) {
    out += ",\"";
    out += key;
    out += "\":";
}

void appendFields(std::string& out, std::initializer_list<JsonField> fields) {
    for (const auto& [key, value] : fields) {
        appendKey(out, key);
        if (value)
            appendDouble(out, *value);
        else
            out += "null";
    }
}

void appendObject(std::string& out, std::initializer_list<JsonField> fields) {
    const size_t open = out.size();
    appendFields(out, fields);
    if (out.size() == open)
        out += '{';
    else
        out[open] = '{'; // the first key's comma opens the object
    out += '}';
}

void appendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void appendDiagnostic(std::string& out, const Diagnostic& d) {
    out += "{\"line\":";
    out += std::to_string(d.line + 1);
    appendKey(out, "column");
    out += std::to_string(d.column);
    appendKey(out, "kind");
    appendString(out, d.kind == Diagnostic::Kind::Error ? "error" : "note");
    appendKey(out, "message");
    appendString(out, diagnosticText(d.message, TextLanguage::English));
    out += '}';
}
