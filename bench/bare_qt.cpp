#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

// The baseline of the whole-process figures: the least a Qt Widgets program shows, one window and one button.
// Given WIDTHxHEIGHT, the window is shown at that size, as a program's first window of that size would be.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("bare");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QPushButton("OK", &window));
    int width = 0;
    int height = 0;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) == 2)
        window.resize(width, height);
    window.show();
    return QApplication::exec();
}
