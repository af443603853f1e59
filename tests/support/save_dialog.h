#pragma once

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QTest>
#include <QWidget>

namespace testsupport {

/// Opens the save dialog of the window's command in the folder, with the filter chosen as the user does, by
/// keys in the dialog's list of file types; none when the command opens none.
inline QFileDialog* openSaveDialog(QWidget& window, const QString& command, const QString& folder,
                                   const QString& filter) {
    for (QAction* action : window.actions())
        if (action->text() == command)
            action->trigger();
    QFileDialog* dialog = nullptr;
    for (QFileDialog* shown : window.findChildren<QFileDialog*>())
        if (shown->isVisible())
            dialog = shown;
    if (dialog == nullptr)
        return nullptr;
    dialog->setDirectory(folder);
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    while (types != nullptr && types->currentText() != filter && types->currentIndex() + 1 < types->count())
        QTest::keyClick(types, Qt::Key_Down);
    return dialog;
}

} // namespace testsupport
