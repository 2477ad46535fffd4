/*
 * Turns scenario lines into input on the form's real widgets, and works out the texts that
 * scenario checks expect. act splits a line at blanks, picks the action by its first word, finds
 * widgets by control name with widget() and drives them through the press, release, key and drag
 * helpers, the OLE drag script or the manual clock. positionLine and expectedText compute the X
 * and Y an event should report for a point, so expected logs can name controls instead of numbers.
 * checkPaneText checks the explanation pane's text, and explanationRows builds the data rows such
 * checks run over.
 */
#include "scenario.h"
#include "classicdrag.h"
#include "clock.h"
#include "controls.h"
#include "convert.h"
#include "form.h"
#include "oledragscript.h"
#include "testsupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QMap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QTest>

namespace testing {

void act(vb::Form& f, const QString& line)
{
    // SkipEmptyParts makes a run of blanks count as one, which is why the text action reads the
    // raw line again instead of these words.
    const QStringList w = line.split(' ', Qt::SkipEmptyParts);
    QWidget* root = f.widget();
    // Collects the modifier words from index `from` on; any other word there is ignored.
    auto mods = [&](int from) {
        Qt::KeyboardModifiers m;
        for (int i = from; i < w.size(); ++i) {
            if (w[i] == "shift") m |= Qt::ShiftModifier;
            if (w[i] == "ctrl") m |= Qt::ControlModifier;
            if (w[i] == "alt") m |= Qt::AltModifier;
        }
        return m;
    };
    static const QMap<QString, int> namedKeys { { "space", Qt::Key_Space }, { "down", Qt::Key_Down }, { "up", Qt::Key_Up },
                                                { "left", Qt::Key_Left }, { "right", Qt::Key_Right },
                                                { "home", Qt::Key_Home }, { "end", Qt::Key_End },
                                                { "enter", Qt::Key_Return } };
    // A single character maps to Qt::Key_A plus its offset from 'A' after upper-casing, which
    // comes out as the upper-cased character's own code, e.g. "c" gives Key_A + 2 = Key_C. Longer
    // words not in namedKeys give 0.
    auto key = [&](const QString& k) {
        if (namedKeys.contains(k))
            return namedKeys.value(k);
        return k.size() == 1 ? Qt::Key_A + (k.at(0).toUpper().unicode() - 'A') : 0;
    };
    // Focus moves through the form, by the control the widget belongs to, not through Qt's
    // setFocus.
    auto focusOn = [&](QWidget* target) { f.transferFocus(vb::controlOfWidget(target)); };
    // An empty line gives an empty op here, which reaches the unknown-action qFatal at the end.
    const QString op = w.value(0);
    if (op == "item")
        click(widget(root, "Option" + w[1]), QPoint(2, 2));
    else if (op == "click")
        click(widget(root, w[1]), ScenarioPoint);
    else if (op == "press")
        press(widget(root, w[1]), Qt::LeftButton, ScenarioPoint);
    else if (op == "release")
        release(widget(root, w[1]), Qt::LeftButton, ScenarioPoint);
    else if (op == "dblclick")
        doubleClick(widget(root, w[1]), ScenarioPoint);
    else if (op == "key" || op == "keydown" || op == "keyup") {
        QWidget* target = widget(root, w[1]);
        focusOn(target); // keys go to the control with the focus (its edit box, where it has one)
        // After focusing, key events go to the focus proxy where the control has one, the widget
        // that reads the keys.
        if (target->focusProxy())
            target = target->focusProxy();
        // Modifier words start after NAME and KEY, at index 3.
        const Qt::KeyboardModifiers m = mods(3);
        // The text a real key press carries: " " for space, "\r" for enter, none for other named
        // keys, none for a letter under Ctrl or Alt, otherwise the letter cased by Shift; e.g.
        // "key Text1 q shift" sends Key_Q with text "Q".
        const QString text = w[2] == "space" ? QStringLiteral(" ")
            : w[2] == "enter" ? QStringLiteral("\r")
            : w[2].size() > 1 ? QString()
            : m & (Qt::ControlModifier | Qt::AltModifier) ? QString()
            : m & Qt::ShiftModifier ? w[2].toUpper() : w[2].toLower();
        // keydown sends only the press, keyup only the release, and key sends both, in that order.
        if (op != "keyup")
            keyDown(target, key(w[2]), m, text);
        if (op != "keydown")
            keyUp(target, key(w[2]), m, text);
    } else if (op == "char") {
        QWidget* target = widget(root, w[1]);
        // char delivers an input-method commit, not key events, to the focus proxy if there is
        // one; unlike key it does not move the focus first.
        commit(target->focusProxy() ? target->focusProxy() : target, w[2]);
    }
    else if (op == "drag" || op == "over") {
        QWidget* from = widget(root, w[1]);
        QWidget* to = widget(root, w[2]);
        // The press lands at (1, 1) of FROM. The later move and release go to FROM, as under Qt's
        // implicit grab, with the pointer at ScenarioPoint of TO.
        press(from, Qt::LeftButton, QPoint(1, 1));
        dragMove(from, to, ScenarioPoint);
        // over ends with the form's classic-drag cancel instead of a release, so nothing is
        // dropped.
        if (op == "drag")
            dragRelease(from, to, ScenarioPoint);
        else
            f.classicDrag().cancel();
    } else if (op == "scroll" && QStringList { "arrow", "back", "track", "thumb" }.contains(w.value(2))) {
        QWidget* bar = widget(root, w[1]);
        if (w[2] == "thumb")
            dragThumb(bar, w.value(3).toInt());
        else
            clickBar(bar, w[2] == "arrow" ? BarPart::ArrowForward : w[2] == "back" ? BarPart::ArrowBack : BarPart::TrackForward);
    } else if (op == "clock") {
        // Only a vb::ManualClock can be advanced; any other installed timer clock stops the test.
        auto* clock = dynamic_cast<vb::ManualClock*>(&vb::timerClock());
        if (!clock)
            qFatal("\"clock\" needs a vb::ManualClock installed");
        // The argument is in milliseconds; a word that is no number parses as 0 and moves the
        // clock by nothing.
        clock->advance(w[1].toLongLong());
    } else if (op == "hover") {
        QWidget* from = widget(root, w[1]);
        QWidget* to = widget(root, w[2]);
        press(from, Qt::LeftButton, QPoint(1, 1));
        // Three moves give TO a distinct enter, a move over it and a leave at HoverLeavePoint,
        // left of TO's edge; the drag is then cancelled, not dropped.
        dragMove(from, to, ScenarioPoint + QPoint(2, 1)); // enters
        dragMove(from, to, ScenarioPoint);                // moves over
        dragMove(from, to, HoverLeavePoint);              // leaves for the form
        f.classicDrag().cancel();
    } else if (op == "focus")
        focusOn(widget(root, w[1]));
    else if (op == "focused") {
        vb::Control* now = f.activeControl();
        // focused acts on nothing: it compares the active control's display name with NAME, using
        // "(none)" when no control is active.
        QCOMPARE(now ? now->displayName() : QStringLiteral("(none)"), w[1]);
    }
    else if (op == "tab") {
        QWidget* target = widget(root, w[1]);
        focusOn(target);
        keyClick(target, Qt::Key_Tab);
    } else if (op == "pick" || op == "tick") {
        // A row of a list, or of a combo box's list (the drop-down ones open first).
        QWidget* target = widget(root, w[1]);
        const int row = w[2].toInt();
        // The popup opens first; qWait(0) lets pending events run before the click lands at the
        // centre of the row's rectangle in the popup's viewport.
        if (auto* combo = qobject_cast<QComboBox*>(target)) {
            combo->showPopup();
            QAbstractItemView* view = combo->view();
            QTest::qWait(0);
            click(view->viewport(), view->visualRect(view->model()->index(row, 0)).center());
        } else {
            // The named widget may be the QListWidget itself or a widget holding one.
            auto* list = qobject_cast<QListWidget*>(target);
            if (!list)
                list = target->findChild<QListWidget*>();
            if (!list)
                qFatal("no list in %s", qPrintable(w[1]));
            const QRect item = list->visualItemRect(list->item(row));
            // A check box stands at the item's left edge.
            const QPoint at = op == "tick"
                ? QPoint(item.left() + 3 + list->style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2, item.center().y())
                : QPoint(item.right() - 3, item.center().y());
            click(list->viewport(), at);
        }
    } else if (op == "open") {
        // A press and release on a drop-down combo box's arrow.
        QWidget* target = widget(root, w[1]);
        // The arrow is taken as 4 pixels in from the right edge, vertically centred. A combo's
        // popup opened by this click is closed again at once.
        const QPoint arrow(target->width() - 4, target->height() / 2);
        click(target, arrow);
        if (auto* combo = qobject_cast<QComboBox*>(target))
            combo->hidePopup();
    } else if (op == "scroll") {
        // The list part's vertical scroll bar moved to a value, as by dragging its thumb.
        QWidget* target = widget(root, w[1]);
        // The view to scroll is the widget itself if it is an item view, else a QListWidget inside
        // it; a combo box always uses its popup view, overriding both.
        auto* area = qobject_cast<QAbstractItemView*>(target);
        if (!area)
            area = target->findChild<QListWidget*>();
        if (auto* combo = qobject_cast<QComboBox*>(target))
            area = combo->view();
        if (!area)
            qFatal("nothing scrolls in %s", qPrintable(w[1]));
        // Sets the bar's value directly, with no mouse events on the bar.
        area->verticalScrollBar()->setValue(w[2].toInt());
    } else if (op == "button")
        click(widget(root, "Command" + w[1]));
    else if (op == "text") {
        // section(' ', 2) keeps everything after the second blank verbatim, so "text Text1 a  b"
        // gives "a  b"; the two characters "" stand for empty text.
        const QString rest = line.section(' ', 2); // blanks and all
        const QString text = rest == "\"\"" ? QString() : rest;
        vb::Control* c = vb::controlOfWidget(widget(root, w[1]));
        if (auto* box = dynamic_cast<vb::TextBox*>(c))
            box->setText(text);
        else if (auto* combo = dynamic_cast<vb::ComboBox*>(c))
            combo->setText(text);
        else
            qFatal("no text box or combo box %s", qPrintable(w[1]));
    } else if (op == "entry" || op == "dblentry") {
        // An entry of a list, by the text it shows (blanks around it left out).
        auto* list = qobject_cast<QListWidget*>(widget(root, w[1]));
        // The words after NAME are joined by single blanks and compared with each entry's trimmed
        // text. The first match wins, and a missing list or entry stops the test.
        const QString text = w.mid(2).join(' ');
        QListWidgetItem* item = nullptr;
        for (int i = 0; list && i < list->count() && !item; ++i)
            if (list->item(i)->text().trimmed() == text)
                item = list->item(i);
        if (!item)
            qFatal("no entry %s in %s", qPrintable(text), qPrintable(w[1]));
        const QPoint at = list->visualItemRect(item).center();
        if (op == "entry")
            click(list->viewport(), at);
        else
            doubleClick(list->viewport(), at);
    } else if (op == "link")
        click(widget(root, "Label" + w[1]));
    else if (op == "oleover")
        vb::ole::script::moveOver(vb::controlOfWidget(widget(root, w[1])));
    else if (op == "oledrop")
        vb::ole::script::drop(vb::controlOfWidget(widget(root, w[1])));
    else if (op == "away")
        vb::ole::script::moveAway();
    else if (op == "cancel")
        vb::ole::script::cancel();
    else if (op == "in" || op == "in-notext") {
        // Another program's drag, dropped on the control.
        auto drag = op == "in" ? vb::ole::script::OutsideDrag::text(w.mid(2).join(' ')) : vb::ole::script::OutsideDrag::noText();
        // The outside drag moves over the control before it drops there, in the order a real drag
        // takes.
        vb::Control* target = vb::controlOfWidget(widget(root, w[1]));
        drag.moveOver(target);
        drag.drop(target);
    } else
        qFatal("unknown action %s", qPrintable(line));
}

// Converts widget pixels into the units a control's mouse events report. A control placed directly
// on the form, unless it is a picture box, uses the form's scale: with ScaleWidth 3000 over 400
// pixels, x 7 gives 52.5. Every other case gets twips, 1440 per logical inch, so at 96 dpi the
// point (7, 5) gives X=105 Y=75.
QString positionLine(vb::Form& f, const QString& name, QPoint at)
{
    QWidget* w = widget(f.widget(), name);
    double x, y;
    // A picture box's own events carry its own scale (twips), wherever it stands.
    const bool ownScale = dynamic_cast<vb::PictureBox*>(vb::controlOfWidget(w)) != nullptr;
    if (w->parentWidget() == f.widget() && !ownScale) {
        x = at.x() * f.scaleWidth() / f.widget()->width();
        y = at.y() * f.scaleHeight() / f.widget()->height();
    } else {
        x = at.x() * 1440.0 / w->logicalDpiX();
        y = at.y() * 1440.0 / w->logicalDpiY();
    }
    // The values pass through vb::Single and singleText, so they print as the program's
    // single-precision numbers do.
    return QStringLiteral("X=%1 Y=%2").arg(vb::singleText(vb::Single(x)), vb::singleText(vb::Single(y)));
}

QString expectedText(vb::Form& f, const QString& text)
{
    QString out = text;
    // Matches "{XY NAME}" or "{XY NAME x y}": NAME is a run with no blanks or closing braces, and
    // the optional coordinates may be negative.
    static const QRegularExpression field(QStringLiteral("\\{XY ([^ }]+)(?: (-?\\d+) (-?\\d+))?\\}"));
    // Each pass searches again from the start of the rewritten text, since a replacement shifts
    // offsets; replacements hold no braces, so the loop ends.
    for (QRegularExpressionMatch m = field.match(out); m.hasMatch(); m = field.match(out)) {
        // Without coordinates the point is ScenarioPoint, so "{XY Text1}" becomes positionLine at
        // (7, 5).
        const QPoint at = m.captured(2).isEmpty() ? ScenarioPoint : QPoint(m.captured(2).toInt(), m.captured(3).toInt());
        out.replace(m.capturedStart(), m.capturedLength(), positionLine(f, m.captured(1), at));
    }
    return out;
}

void checkPaneText(const QString& text, const QString& heading, int lines, int length)
{
    // Equal counts of CR LF, CR and LF mean every CR is followed by LF and no LF stands alone, so
    // each line break is exactly CR LF.
    QCOMPARE(text.count(QStringLiteral("\r\n")), lines);
    QCOMPARE(text.count(QLatin1Char('\r')), lines);
    QCOMPARE(text.count(QLatin1Char('\n')), lines);
    QVERIFY(text.endsWith(QStringLiteral("\r\n   ")));
    QVERIFY(text.startsWith(QStringLiteral("1.[") + heading + QStringLiteral("の説明と主要ポイント]\r\n")));
    QVERIFY(text.contains(QStringLiteral("\r\n2.[操作手順]\r\n")));
    QVERIFY(text.contains(QStringLiteral("\r\n3.[確認方法]\r\n")));
    // The length counts every character, line breaks and the closing three blanks included.
    QCOMPARE(text.size(), length);
}

// Adds one data row per table entry, named by item number from 1. Only the row of pointerItem adds
// the pointer's length: table {{5,120},{6,140}}, pointerItem 2 and a 10-character pointer give
// rows 1: 5, 120 and 2: 6, 150.
void explanationRows(const std::vector<std::array<int, 2>>& table, int pointerItem, const QString& pointer)
{
    // Columns and rows can only be added from a test's data function, so this must be called
    // there.
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("length");
    for (int item = 1; item <= int(table.size()); ++item) {
        const auto [lines, length] = table[size_t(item - 1)];
        QTest::newRow(qPrintable(QString::number(item)))
            << item << lines << length + (item == pointerItem ? int(pointer.size()) : 0);
    }
}

} // namespace testing
