#include "app/ProgramRequest.h"

#include "app/ReaderChoice.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kDialectOption = QStringLiteral("--dialect");

} // namespace

ProgramRequest ProgramRequest::byName(const QString& path) {
    return {path, dialectOfName(QFile::encodeName(path).toStdString())};
}

QList<ProgramRequest> ProgramRequest::byName(const QStringList& paths) {
    QList<ProgramRequest> requests;
    for (const QString& path : paths)
        requests << byName(path);
    return requests;
}

std::optional<QList<ProgramRequest>> ProgramRequest::fromArguments(const QStringList& arguments,
                                                                   QString* error) {
    QList<ProgramRequest> requests;
    std::optional<ProgramRequest> chosen; // the reader of the last --dialect
    bool onlyFiles = false;               // after "--" every argument is a file
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!onlyFiles && argument == QStringLiteral("--")) {
            onlyFiles = true;
            continue;
        }
        const bool separate = argument == kDialectOption;
        if (!onlyFiles && (separate || argument.startsWith(kDialectOption + QLatin1Char('=')))) {
            const QString value = separate ? (i + 1 < arguments.size() ? arguments[++i] : QString())
                                           : argument.mid(kDialectOption.size() + 1);
            const auto offered = std::ranges::find_if(readerChoices(), [&](const ReaderChoice& r) {
                return value == QLatin1String(r.name);
            });
            if (offered == readerChoices().end()) {
                if (error)
                    *error = QStringLiteral("--dialect takes ncd, gcode or fanuc");
                return std::nullopt;
            }
            chosen = ProgramRequest{QString(), offered->dialect, offered->gcodeDialect};
            continue;
        }
        if (!onlyFiles && argument.startsWith(QLatin1Char('-')))
            continue; // the options Qt and the program handle themselves
        const QString path = QFileInfo(argument).absoluteFilePath();
        ProgramRequest request = chosen ? *chosen : byName(path);
        request.path = path;
        requests << request;
    }
    return requests;
}

QString ProgramRequest::readerName() const {
    return QString::fromLatin1(readerOf(dialect, gcodeDialect).name);
}

bool ProgramRequest::setReader(QStringView name) {
    const ReaderChoice* reader = readerNamed(name);
    if (!reader)
        return false;
    dialect = reader->dialect;
    gcodeDialect = reader->gcodeDialect;
    return true;
}

QDataStream& operator<<(QDataStream& stream, const ProgramRequest& request) {
    return stream << request.path << request.readerName();
}

QDataStream& operator>>(QDataStream& stream, ProgramRequest& request) {
    QString reader;
    stream >> request.path >> reader;
    if (!request.setReader(reader))
        stream.setStatus(QDataStream::ReadCorruptData);
    return stream;
}
