/*
 * Runs the Frame lesson by handing Form1 and the command line to runLesson.
 */
#include "form1.h"
#include "lessonmain.h"

int main(int argc, char** argv)
{
    return lesson::runLesson<groupwatch::Form1>(argc, argv);
}
