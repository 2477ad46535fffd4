#pragma once
// The program around a lesson: the application, the lesson's Form1 loaded and shown.
#include <QApplication>

namespace lesson {

template <typename FormT>
int runLesson(int argc, char** argv)
{
    QApplication app(argc, argv);
    FormT form; // the run-time gives the application the platform's font with its first form
    QApplication::setApplicationName(form.title());
    form.Show();
    return app.exec();
}

} // namespace lesson
