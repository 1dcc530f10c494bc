#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The most recently opened programs, newest first, kept in the settings
// section "Recent File List" as File1 to File8.
class RecentFileList {
public:
    static constexpr int kSize = 8;
    static constexpr int kDisplayChars = 30;

    void load(QSettings& settings);
    void save(QSettings& settings) const;

    // Puts path at the front; an entry already listed moves there.
    void add(const QString& path);
    void remove(const QString& path);
    const QStringList& entries() const { return m_entries; }

    // path as the File menu shows it: the bare name for a file in currentDir,
    // otherwise shortened to kDisplayChars by replacing middle folders with
    // "...", keeping at least the file name.
    static QString displayName(const QString& path, const QString& currentDir);

private:
    QStringList m_entries;
};
