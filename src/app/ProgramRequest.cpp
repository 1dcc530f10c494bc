#include "app/ProgramRequest.h"

#include "app/ReaderChoice.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>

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
    std::optional<Dialect> chosen;
    bool onlyFiles = false; // after "--" every argument is a file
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
            chosen = dialectNamed(value);
            if (!chosen) {
                if (error)
                    *error = QStringLiteral("--dialect takes ncd, gcode or fanuc");
                return std::nullopt;
            }
            continue;
        }
        if (!onlyFiles && argument.startsWith(QLatin1Char('-')))
            continue; // the options Qt and the program handle themselves
        const QString path = QFileInfo(argument).absoluteFilePath();
        requests << (chosen ? ProgramRequest{path, *chosen} : byName(path));
    }
    return requests;
}

QString ProgramRequest::dialectName(Dialect dialect) {
    return QString::fromLatin1(readerChoice(dialect).name);
}

std::optional<Dialect> ProgramRequest::dialectNamed(const QString& name) {
    for (const ReaderChoice& choice : readerChoices()) {
        if (name == QLatin1String(choice.name))
            return choice.dialect;
    }
    return std::nullopt;
}

QDataStream& operator<<(QDataStream& stream, const ProgramRequest& request) {
    return stream << request.path << ProgramRequest::dialectName(request.dialect);
}

QDataStream& operator>>(QDataStream& stream, ProgramRequest& request) {
    QString dialect;
    stream >> request.path >> dialect;
    const std::optional<Dialect> named = ProgramRequest::dialectNamed(dialect);
    if (!named)
        stream.setStatus(QDataStream::ReadCorruptData);
    else
        request.dialect = *named;
    return stream;
}
