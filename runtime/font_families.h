#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rt {

/// The family of the installed face that answers a family name: the name itself when it is installed, else
/// the first installed of Qt's substitutes for it, else the face fontconfig's configuration binds to the name
/// (as its metric aliases bind "Courier New" to Liberation Mono); the name itself when none does. Asked once
/// a name for the whole run.
QString RealFamily(const QString& family);

/// Tells Qt's font database which real face answers each stand-in family, so that a font naming a stand-in
/// is matched at once instead of through Qt's search of every installed face for a replacement. Fonts keep
/// the stand-in's name; the face they get is the one Qt's search would have found.
void RegisterStandInFamilies(const QStringList& standIns);

/// What decides the pixels of text set in the installed faces, short of opening any of them: the identity
/// and modification time of every installed font file and of fontconfig's configuration files, and the
/// screen's font rendering settings. Which face answers a family follows from these and the program.
QByteArray FontsFingerprint();

/// The identity of a file: its path, device, inode, size and modification time; empty when it is missing.
QByteArray FileIdentity(const QString& path);

} // namespace rt
