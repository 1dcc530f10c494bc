#include "app/RecentFileList.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString pathKey(int i) {
    return kSection + QStringLiteral("/File%1").arg(i + 1);
}

QString dialectKey(int i) {
    return kSection + QStringLiteral("/Dialect%1").arg(i + 1);
}

// "mill" or "lathe" for a program read as the machine's; none as its reader found.
QString machineKey(int i) {
    return kSection + QStringLiteral("/Machine%1").arg(i + 1);
}

} // namespace

void RecentFileList::load(QSettings& settings) {
    m_entries.clear();
    for (int i = 0; i < kSize; ++i) {
        const QString path = settings.value(pathKey(i)).toString();
        if (path.isEmpty() || contains(path))
            continue;
        ProgramRequest entry{path};
        if (!entry.setReader(settings.value(dialectKey(i)).toString()))
            entry = ProgramRequest::byName(path);
        const QString machine = settings.value(machineKey(i)).toString();
        if (machine == QLatin1String("mill"))
            entry.machine = MachineType::Mill;
        else if (machine == QLatin1String("lathe"))
            entry.machine = MachineType::Lathe;
        m_entries << entry;
    }
}

void RecentFileList::save(QSettings& settings) const {
    for (int i = 0; i < kSize; ++i) {
        if (i < m_entries.size()) {
            settings.setValue(pathKey(i), m_entries[i].path);
            settings.setValue(dialectKey(i), m_entries[i].readerName());
            if (const std::optional<MachineType> machine = m_entries[i].machine)
                settings.setValue(machineKey(i), *machine == MachineType::Lathe
                                                     ? QStringLiteral("lathe")
                                                     : QStringLiteral("mill"));
            else
                settings.remove(machineKey(i));
        } else {
            settings.remove(pathKey(i));
            settings.remove(dialectKey(i));
            settings.remove(machineKey(i));
        }
    }
}

void RecentFileList::add(const ProgramRequest& file) {
    remove(file.path);
    m_entries.prepend(file);
    while (m_entries.size() > kSize)
        m_entries.removeLast();
}

void RecentFileList::remove(const QString& path) {
    m_entries.removeIf([&path](const ProgramRequest& entry) { return entry.path == path; });
}

bool RecentFileList::contains(const QString& path) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&path](const ProgramRequest& entry) { return entry.path == path; });
}

QString RecentFileList::displayName(const QString& path, const QString& currentDir) {
    const QFileInfo info(path);
    if (QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(currentDir))
        return info.fileName();
    if (path.size() <= kDisplayChars)
        return path;
    const QStringList parts = path.split(QLatin1Char('/'));
    // Keep the first folder, then as many trailing parts as fit after "...".
    const QString head = parts.size() > 2 ? parts[0] + QLatin1Char('/') + parts[1] : QString();
    QString tail = parts.last();
    if (head.size() + 5 + tail.size() > kDisplayChars)
        return tail;
    for (qsizetype i = parts.size() - 2; i > 1; --i) {
        const QString longer = parts[i] + QLatin1Char('/') + tail;
        if (head.size() + 5 + longer.size() > kDisplayChars)
            break;
        tail = longer;
    }
    return head + QStringLiteral("/.../") + tail;
}
