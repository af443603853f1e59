#pragma once

#include "screens/file_kind.h"

#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class QAction;
class QIODevice;
class QMenu;
class QWidget;

namespace screens {

/// A picture of the pixels shown, which both drawing screens save.
inline const FileKind pngImage{QStringLiteral("Immagine PNG (*.png)"), QStringLiteral("png")};

/// The save dialog over the window, with one filter per kind; the name is taken as typed, with the chosen
/// kind's extension added unless it ends in one of the kinds'. The dialog asks before it lets an existing
/// file be chosen. Returns at once; `chosen` gets the path and the kind that its extension names.
void askFileToSave(QWidget& window, const QString& title, const QList<FileKind>& kinds,
                   std::function<void(const QString& path, const FileKind& kind)> chosen);

/// Makes the whole file in memory through `write`, then writes it in one go through a temporary file beside
/// it that replaces the old file only once it is whole, so a failed write leaves any old file byte for byte.
/// On failure shows a message naming the file and the reason and answers false.
bool saveFile(const QString& path, const std::function<bool(QIODevice&)>& write);

/// The image as a PNG, at its own pixels.
bool writePng(QIODevice& device, const QImage& image);

/// The image on the clipboard.
void copyImage(const QImage& image);

/// A command of the menu that its shortcut also gives anywhere in the window.
QAction* addCommand(QWidget& window, QMenu& menu, const QString& text, const QKeySequence& shortcut,
                    std::function<void()> run);

/// Opens the menu on the window's own area: for a right click there, not on one of its controls, and for
/// the keyboard's menu key or Shift+F10 wherever the focus is in the window. The menu pops up and the call
/// returns.
void offerContextMenu(QWidget& window, QMenu& menu);

} // namespace screens
