/*
 * Shared text helpers for the lessons. eventName gives each Ev its name, and both the message
 * sentences and the selector items are built from it, so the two always spell an event alike.
 * eventItems turns a lesson's ordered list of events into its selector items, each with a kind and
 * layout values. The remaining helpers build the OLE notes and the per-control count line.
 */
#include "studylesson.h"

namespace lesson {

QString eventName(Ev event)
{
    // The switch has no default, so an Ev value not listed here reaches the empty return after it.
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
    // An override wins over every built-in sentence, and arg puts the name in place of its %1; for
    // example "%1 clicked" with Command10 gives "Command10 clicked".
    if (auto it = overrides.find(event); it != overrides.end())
        return it->second.arg(name);
    switch (event) {
    case Ev::DragDrop: return name + QStringLiteral(" の上にDragDropされました。");
    case Ev::DragOver: return name + QStringLiteral(" の上にDragOverされています。");
    case Ev::GotFocus: return name + QStringLiteral(" がフォーカスを持っています。");
    case Ev::LostFocus: return name + QStringLiteral(" のフォーカスは失われました。");
    case Ev::MouseMove: return name + QStringLiteral(" の上にマウスがきました。");
    case Ev::Validate: return name + QStringLiteral(" の上でValidateイベントが発生しました。");
    // Any other event is named inside a fixed frame; for example Click on Command10 gives
    // "Command10 の上でClickされました。".
    default: return name + QStringLiteral(" の上で") + eventName(event) + QStringLiteral("されました。");
    }
}

std::vector<EventItem> eventItems(std::initializer_list<Ev> order)
{
    std::vector<EventItem> items;
    for (Ev e : order) {
        // Each item starts as Standard with default layout; the switch below changes only what
        // differs for its event.
        EventItem item { e, eventName(e), ItemKind::Standard };
        switch (e) {
        case Ev::OLECompleteDrag: case Ev::OLEDragDrop: case Ev::OLEDragOver:
        case Ev::OLEGiveFeedback: case Ev::OLESetData: case Ev::OLEStartDrag:
            item.kind = ItemKind::OLE;
            break;
        case Ev::Validate:
            item.kind = ItemKind::Validate;
            break;
        // Click, DblClick, GotFocus and LostFocus keep every default, including text3Top.
        case Ev::Click: case Ev::DblClick: case Ev::GotFocus: case Ev::LostFocus:
            break;
        // Only DragDrop and DragOver set dragMode 1; they also get the text3Top of 150 that the
        // default branch gives the remaining events.
        case Ev::DragDrop: case Ev::DragOver:
            item.dragMode = 1;
            item.text3Top = 150;
            break;
        default:
            item.text3Top = 150;
        }
        items.push_back(item);
    }
    return items;
}

QStringList oleNotes(const QString& controlsLine)
{
    // controlsLine becomes the second of the thirteen lines; the other twelve are fixed.
    return {
        QStringLiteral("1.OLE..の説明"),
        controlsLine,
        QStringLiteral("    - 上段の各ComboBoxで OLEDragMode の設定 をします。"),
        QStringLiteral("    - 下段の各ComboBoxで OLEDropMode の設定 をします。"),
        QStringLiteral("    - 1から6欄のTextBoxは OLEDrag & Drop 動作中の状態を表示します。"),
        QStringLiteral("    - 1欄目_OLEStartDrag イベントの状態を表示します。"),
        QStringLiteral("    - 2欄目_OLESetData イベントの状態を表示します。"),
        QStringLiteral("    - 3欄目_OLEGiveFeedback イベントの状態を表示します。"),
        QStringLiteral("    - 4欄目_OLEDragOver イベントの状態を表示します。"),
        QStringLiteral("    - 5欄目_OLEDragDrop イベントの状態を表示します。"),
        QStringLiteral("    - 6欄目_OLECompleteDrag イベントの状態を表示します。"),
        QStringLiteral("    - [説明]のとき:各イベント状態を文章で表現します。"),
        QStringLiteral("    - [引数表示]のとき:各イベント状態の引数の値を表示します。"),
    };
}

QString countLine(const QString& name, long count)
{
    // For example Command10 with a count of 3 gives "Command10 上での回数= 3".
    return name + QStringLiteral(" 上での回数= ") + QString::number(count);
}

} // namespace lesson
