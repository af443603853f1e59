#pragma once

#include <QWidget>

namespace screens {

/// The hint shown under the parameter fields: the powers worth trying.
const QString& hintText();

/// Shows the hint line as a small document: black Courier New 12 pt on white.
class HintLine : public QWidget {
    Q_OBJECT
public:
    explicit HintLine(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace screens
