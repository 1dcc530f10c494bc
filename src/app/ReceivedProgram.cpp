#include "app/ReceivedProgram.h"

#include "res/ResourceIds.h"
#include "res/StringTable.h"

namespace ReceivedProgram {

Dialect dialectOf(std::string_view) {
    return Dialect::Standard;
}

QString title(const QTime& received) {
    return loadString(Res::kStrReceivedTitle).arg(received.toString(QStringLiteral("HH:mm:ss")));
}

} // namespace ReceivedProgram
