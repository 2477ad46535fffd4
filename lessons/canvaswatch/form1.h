#pragma once
// canvaswatch: the events of the PictureBox on Picture10, Picture20(0) and Picture20(1), the
// picture-loading, Paint and Resize demonstrations, the DDE demonstration against the spreadsheet
// program, and the OLE mode that moves pictures between boxes and programs.
#include "commondialog.h"
#include "linklesson.h"
#include "olepicturemode.h"
#include "studycore.h"

namespace canvaswatch {

class Form1 : public lesson::StudyCore, public linklesson::LinkLesson {
public:
    Form1();

    vb::PictureBox Picture10;
    vb::ControlArray<vb::PictureBox> Picture20;
    vb::CommonDialog CommonDialog1;

    void ResetLesson() override;

    // The grow steps of Picture10 (the Paint and the Resize demonstrations), which the link
    // buttons' sheet, row and column numbers share.
    long step1() const { return m_step1; }
    long step2() const { return m_step2; }
    QString workString() const { return m_workString; }
    QString msgText() const { return m_msgText; }
    olepictures::PictureMode& oleMode() { return m_oleMode; }

protected:
    void lessonLoad() override;
    void putPayload(int who, vb::DataObject& data) override;
    void takePayload(int who, vb::DataObject& data) override;

private:
    vb::PictureBox& box(int who) { return who == 0 ? Picture10 : Picture20(who - 1); }
    QString name(int who) const { return texts().displayNames.at(size_t(who)); }
    void loadPicture(vb::PictureBox& box, const QString& file);
    void click(int who);
    void loadFromDialog(int who);
    void grow(int who, long* step);
    void paint(int who);
    void resize(int who);
    void paintItemClick(int item);
    void ddeStart();
    void setClick();
    void applyLinkModes();

    olepictures::PictureMode m_oleMode;
    long m_step1 = 0, m_step2 = 0;
    QString m_workString;
    QString m_msgText;
};

} // namespace canvaswatch
