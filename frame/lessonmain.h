#pragma once
// The program around a lesson: the application, the lesson's Form1 loaded and shown.
#include <QApplication>
#include <QFont>

namespace lesson {

template <typename FormT>
int runLesson(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The platform's user-interface font is 9 points; the texts are laid out for it.
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);
    FormT form;
    QApplication::setApplicationName(form.title());
    form.Show();
    return app.exec();
}

} // namespace lesson
