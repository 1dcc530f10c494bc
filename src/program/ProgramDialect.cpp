#include "program/ProgramDialect.h"

#include <algorithm>
#include <cctype>

Dialect dialectOfName(std::string_view path) {
    constexpr std::string_view kSuffix = ".ncd";
    const bool ncd =
        path.size() >= kSuffix.size() &&
        std::equal(kSuffix.begin(), kSuffix.end(), path.end() - kSuffix.size(),
                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    return ncd ? Dialect::NcData : Dialect::Standard;
}
