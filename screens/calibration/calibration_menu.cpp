/*
 * Fills the form's context menu with copy and save commands for its drawing, followed by the help
 * commands.
 */
#include "screens/calibration/calibration_menu.h"

#include "screens/calibration/form2.h"
#include "screens/drawing_files.h"
#include "screens/help/help.h"

#include <QMenu>

namespace screens {

void offerCalibrationMenu(Form2& form) {
    // The form is the menu's parent and deletes it with itself.
    auto* menu = new QMenu(&form);
    addCommand(form, *menu, QStringLiteral("Copia"), QKeySequence::Copy,
               [&form] { copyImage(form.surfaceImage()); });
    addCommand(form, *menu, QStringLiteral("Salva immagine…"), QKeySequence::Save, [&form] {
        askFileToSave(form, QStringLiteral("Salva immagine"), {pngImage},
                      [&form](const QString& path, const FileKind&) {
                          // Taken once the path is known, so the file holds the drawing as it is
                          // then.
                          const QImage image = form.surfaceImage();
                          saveFile(path, [&image](QIODevice& device) { return writePng(device, image); });
                      });
    });
    addHelpCommands(form, *menu);
    offerContextMenu(form, *menu);
}

} // namespace screens
