#pragma once

#include "screens/navigation.h"

#include <QWidget>

class QTextBrowser;

namespace screens {

/// The program's guide: the Italian guide to its screens, menus and keys, built in from docs/guida.md, in a
/// window of its own beside the screens, with the "Informazioni" box a button away.
class GuideWindow : public QWidget {
    Q_OBJECT

public:
    GuideWindow();

    /// Shows the guide at the part about the screen, in front and active.
    void open(program::Screen screen);

    /// The guide as the window shows it.
    QTextBrowser& browser() const { return *browser_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void scrollToHeading(const QString& heading);
    void offerAboutInBrowserMenu();

    QTextBrowser* browser_;
};

/// The heading of the guide's part about the screen.
QString guideHeading(program::Screen screen);

} // namespace screens
