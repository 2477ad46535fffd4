#include "studylesson.h"

namespace lesson {

QString eventName(Ev event)
{
    switch (event) {
    case Ev::Click: return QStringLiteral("Click");
    case Ev::DblClick: return QStringLiteral("DblClick");
    case Ev::DragDrop: return QStringLiteral("DragDrop");
    case Ev::DragOver: return QStringLiteral("DragOver");
    case Ev::GotFocus: return QStringLiteral("GotFocus");
    case Ev::KeyDown: return QStringLiteral("KeyDown");
    case Ev::KeyPress: return QStringLiteral("KeyPress");
    case Ev::KeyUp: return QStringLiteral("KeyUp");
    case Ev::LostFocus: return QStringLiteral("LostFocus");
    case Ev::MouseDown: return QStringLiteral("MouseDown");
    case Ev::MouseMove: return QStringLiteral("MouseMove");
    case Ev::MouseUp: return QStringLiteral("MouseUp");
    case Ev::Validate: return QStringLiteral("Validate");
    case Ev::OLECompleteDrag: return QStringLiteral("OLECompleteDrag");
    case Ev::OLEDragDrop: return QStringLiteral("OLEDragDrop");
    case Ev::OLEDragOver: return QStringLiteral("OLEDragOver");
    case Ev::OLEGiveFeedback: return QStringLiteral("OLEGiveFeedback");
    case Ev::OLESetData: return QStringLiteral("OLESetData");
    case Ev::OLEStartDrag: return QStringLiteral("OLEStartDrag");
    }
    return {};
}

QString messageLine(Ev event, const QString& name, const std::map<Ev, QString>& overrides)
{
    if (auto it = overrides.find(event); it != overrides.end())
        return it->second.arg(name);
    switch (event) {
    case Ev::DragDrop: return name + QStringLiteral(" の上にDragDropされました。");
    case Ev::DragOver: return name + QStringLiteral(" の上にDragOverされています。");
    case Ev::GotFocus: return name + QStringLiteral(" がフォーカスを持っています。");
    case Ev::LostFocus: return name + QStringLiteral(" のフォーカスは失われました。");
    case Ev::MouseMove: return name + QStringLiteral(" の上にマウスがきました。");
    default: return name + QStringLiteral(" の上で") + eventName(event) + QStringLiteral("されました。");
    }
}

QString countLine(const QString& name, long count)
{
    return name + QStringLiteral(" 上での回数= ") + QString::number(count);
}

} // namespace lesson
