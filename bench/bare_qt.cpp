#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

// The baseline of the whole-process figures: the least a Qt Widgets program shows, one window and one button.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("bare");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QPushButton("OK", &window));
    window.show();
    return QApplication::exec();
}
