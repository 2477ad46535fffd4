// The event explanations, line by line, exactly as the explanation pane shows them.
#include "form1.h"

namespace typewatch {

namespace {

// Names the three controls under study as the lines show them. It is spliced into most step and
// check lines, so renaming a control means changing only this string.
const QString Three = QStringLiteral("Text10,Text20(0),Text20(1)");

// The pane shows plain text, so indentation is all its layout. bullet, subPoint, numbered and step
// differ only in their leading spaces and markers, and a line's look depends on which one builds
// it.
QString bullet(const QString& text) { return QStringLiteral("   - ") + text; }
QString subPoint(const QString& text) { return QStringLiteral("   -       ") + text; }
// numbered(1, "…") gives "  (1) …", which opens one alternative of a two-way procedure; step lines
// then sit under it.
QString numbered(int n, const QString& text) { return QStringLiteral("  (%1) ").arg(n) + text; }
QString step(const QString& text) { return QStringLiteral("    - ") + text; }
// Section 1 of each explanation; Steps and Check below are sections 2 and 3, so every text follows
// heading, points, Steps, steps, Check, checks.
QString heading(const QString& event) { return QStringLiteral("1.[") + event + QStringLiteral("の説明と主要ポイント]"); }
const QString Steps = QStringLiteral("2.[操作手順]");
const QString Check = QStringLiteral("3.[確認方法]");

// Lines the focus texts share.
QStringList lostFocusPoints()
{
    // LostFocus (item 14) and Validate (item 24) share these points, so editing them changes both
    // explanations.
    return {
        bullet(QStringLiteral("オブジェクトがフォーカスを失ったときに発生します。")),
        bullet(QStringLiteral("Tab キーやクリックなどの操作で別のオブジェクトを選択した場合。")),
        bullet(QStringLiteral("SetFocus メソッドによってフォーカスが他のオブジェクトに移動した場合。")),
    };
}
// Shared by LostFocus and Validate as their single procedure step.
QString leaveFocusStep()
{
    return bullet(Three + QStringLiteral("の上にフォーカスがあるときにTab キーやクリックなどの操作で別のオブジェクトを選択します。"));
}
// The first check line of LostFocus and Validate: field 1 shows which of the three controls lost
// the focus.
QString lostFocusTarget()
{
    return bullet(QStringLiteral("1欄目_フォーカスを失った") + Three + QStringLiteral(",の内のオブジェクト名を表示します。"));
}
// For example, timing(3, "操作が完了したターゲット") gives "   - 3欄目_操作が完了したターゲット名とタイミングおよびイベント発生回数を表示します。",
// the field holding the target's name, timing and count.
QString timing(int field, const QString& what)
{
    return bullet(QStringLiteral("%1欄目_").arg(field) + what + QStringLiteral("名とタイミングおよびイベント発生回数を表示します。"));
}
// Used as the procedure step of both DragOver (item 5) and GotFocus (item 6).
QString moveOverStep()
{
    return bullet(Three + QStringLiteral("でマウスボタンを押し") + Three + QStringLiteral("の上を移動します。"));
}

// The standard check of the click family: field 1 the target, field 2 its name, timing and count.
QStringList clickCheck()
{
    // Appended after the steps of Change, Click and DblClick. Its third line is written out in
    // full but begins with the same "   - " prefix that bullet adds.
    return {
        Check,
        bullet(QStringLiteral("1欄目_操作が完了したターゲットの") + Three + QStringLiteral("を表示します。")),
        QStringLiteral("   - 2欄目_操作が完了したターゲット名とタイミングおよびイベント発生回数を表示します。"),
    };
}

// KeyDown and KeyUp differ in one word: "押された" or "離された".
QStringList keyText(const QString& event, const QString& done, const QString& first, const QString& act)
{
    // KeyDown (item 7) and KeyUp (item 9) share this layout. `done` goes into the check lines,
    // `act` into the point and the procedure step, and `first` is the opening point.
    return {
        heading(event),
        bullet(first),
        bullet(Three + QStringLiteral("でキーボードのキーを") + act + QStringLiteral("とき。")),
        Steps,
        bullet(Three + QStringLiteral("でキーボードのキーを") + act.left(act.size() - 1) + QStringLiteral("します。")),
        Check,
        bullet(QStringLiteral("1欄目_ターゲットで") + done + QStringLiteral("入力コード,文字,Shift,Ctrl,Alt,の各キーを表示します。")),
        bullet(QStringLiteral("2欄目_キーボードのキーが") + done + QStringLiteral("KeyCode,Shiftキーの状態を表します。")),
        subPoint(QStringLiteral("Shiftの数字と押されたキーボードのShift,Ctrl,Alt,の各キーとの関係を下に表します。 ")),
        subPoint(QStringLiteral("0 = Shift キーなし。 ")),
        subPoint(QStringLiteral("1 = Shift キー有り。 ")),
        subPoint(QStringLiteral("2 = Ctrl キー有り。 ")),
        subPoint(QStringLiteral("4 = Alt キー有り。 ")),
        bullet(QStringLiteral("3欄目_キーボードのキーが") + done + QStringLiteral("ターゲットの") + Three + QStringLiteral("を表示します。")),
    };
}

// MouseDown, MouseMove and MouseUp: the target line, the argument line, the two value lists.
QStringList mouseText(const QString& event, const QStringList& points, const QString& step, const QString& target,
                      const QString& when)
{
    // Built with operator<< instead of a brace list because the number of points varies with the
    // caller.
    QStringList lines { heading(event) };
    for (const QString& p : points)
        lines << bullet(p);
    // The two value lists sit between the bullet and subPoint indents: "(1)" introduces the Button
    // values 1, 2, 4 and "(2)" the Shift values 1, 2, 4.
    lines << Steps << bullet(step) << Check
          << bullet(QStringLiteral("1欄目_") + target + QStringLiteral("ターゲットの") + Three + QStringLiteral("を表示します。"))
          << bullet(QStringLiteral("2欄目_") + when
                    + QStringLiteral("のButton=マウス ボタンの種類,Shift=Shiftキーが押されている状態,マウスの位置 X および Y を表します。"))
          << QStringLiteral("   -    (1)Buttonの数字と押されたマウス ボタンの状態を下に表します。 ")
          << subPoint(QStringLiteral("1 = 左ボタンが押されました。"))
          << subPoint(QStringLiteral("2 = 右ボタンが押されました。"))
          << subPoint(QStringLiteral("4 = 中央ボタンが押されました。"))
          << QStringLiteral("   -    (2)Shiftの数字と押されているキーボードのキーの状態を下に表します。 ")
          << subPoint(QStringLiteral("1 = Shift キーが押されています。"))
          << subPoint(QStringLiteral("2 = Ctrl キーが押されています。"))
          << subPoint(QStringLiteral("4 = Alt キーが押されています。"))
          << bullet(QStringLiteral("3欄目_キーボードのキーが押されたターゲットの") + Three + QStringLiteral("を表示します。"));
    return lines;
}

// The four DDE link events (items 10 to 13) differ only in their use, when the event fires and the
// procedure step. Their check always says the event shows in the result field and in a MsgBox.
QStringList linkText(const QString& event, const QString& use, const QString& fires, const QString& step)
{
    return {
        heading(event), bullet(use), bullet(fires), Steps, bullet(step), Check,
        bullet(QStringLiteral("発生したとき、表示欄およびMsgBox に表示します。")),
    };
}

// The procedure step of OLEDragDrop and OLECompleteDrag, which happen at the drop.
const QString OleDrop = QStringLiteral("OLE ドラッグ のちドロップ操作をします。");
// OLEGiveFeedback and OLESetData put this step before the drag step, so the usage example's
// no-load choice is selected first.
const QString Unloaded = QStringLiteral("使用例の項目で「ロード無し」を選択します。");
// The procedure step of the events that happen during a drag: OLEDragOver, OLEGiveFeedback and
// OLESetData.
const QString OleDragAndDrop = QStringLiteral("OLE ドラッグ アンド ドロップ操作をします。");

// The field number each OLE case passes matches the OLE mode field its event writes: StartDrag 1,
// SetData 2, GiveFeedback 3, DragOver 4, DragDrop 5, CompleteDrag 6.
QString fieldOpening(int field) { return bullet(QStringLiteral("%1欄目にイベントの状態を表示します。").arg(field)); }
QString shown(const QString& what) { return bullet(QStringLiteral("表示内容は ") + what); }

} // namespace

// Items are numbered from 1 in alphabetical order of the event name, Change to Validate, so a new
// event must keep that order or the explanations shift against the items. Any other number, 0
// included, gives an empty list, and the pane then shows nothing.
QStringList explanationLines(int item)
{
    switch (item) {
    // Change, Click and DblClick each build their own points and steps, then append clickCheck()
    // with QStringList's operator+.
    case 1:
        return QStringList { heading(QStringLiteral("Change")),
                             bullet(QStringLiteral("テキスト ボックスの文字列が変更されたときに発生します。")),
                             bullet(QStringLiteral("DDE リンクによってデータが更新されたとき。")),
                             bullet(QStringLiteral("ユーザーがテキストを変更したとき。")),
                             bullet(QStringLiteral("コードで Text プロパティの設定値が変更されたとき。")),
                             Steps,
                             bullet(Three + QStringLiteral("のデータをキーボードにより変更します。")) }
            + clickCheck();
    case 2:
        return QStringList { heading(QStringLiteral("Click")),
                             bullet(QStringLiteral("マウスボタンをクリックしたときに発生します。")),
                             bullet(QStringLiteral("TextBoxコントロールでマウスボタンを押して離したときに発生します。")),
                             Steps,
                             bullet(Three + QStringLiteral("でマウスボタンを押して離します。")),
                             bullet(QStringLiteral("回数の表示でClickイベントの発生するタイミングがわかります。")) }
            + clickCheck();
    case 3:
        return QStringList { heading(QStringLiteral("DblClick")),
                             bullet(QStringLiteral("マウスボタンをダブルクリックしたときに発生します。")),
                             bullet(QStringLiteral("マウスボタンを押して離す操作を 2 回続けて行ったときに発生します。")),
                             Steps,
                             bullet(Three + QStringLiteral("でマウスボタンをダブルクリックします。")),
                             bullet(QStringLiteral("回数の表示でDblClickイベントの発生するタイミングがわかります。")) }
            + clickCheck();
    // DragDrop has two procedures: a completed drag, or Drag called with action 2. Each uses a
    // numbered line followed by an indented step.
    case 4:
        return {
            heading(QStringLiteral("DragDrop")),
            bullet(QStringLiteral("コントロールを新しい位置に移動したり、ドラッグ先の場所にファイルをコピーする処理を記述することができます。")),
            bullet(QStringLiteral("ドラッグ アンド ドロップ操作が完了したとき。")),
            bullet(QStringLiteral("Drag メソッドの引数 action を 2 (Drop) に設定して実行するとき。")),
            Steps,
            numbered(1, QStringLiteral("ドラッグ アンド ドロップ操作が完了したとき。")),
            step(Three + QStringLiteral("をドラッグしターゲットの") + Three + QStringLiteral("でマウス ボタンを離します。")),
            numbered(2, QStringLiteral("Drag メソッドの引数 action を 2 (Drop) に設定して実行するとき。")),
            step(QStringLiteral("Text10.Drag 2 等のメソッドを実行します。")),
            Check,
            bullet(QStringLiteral("1欄目_操作が完了したターゲットの") + Three + QStringLiteral("を表示します。")),
            bullet(QStringLiteral("2欄目_操作が完了したときのsource=ドラッグされたコントロール,マウスの位置 X および Y を表示します。")),
            timing(3, QStringLiteral("操作が完了したターゲット")),
        };
    // DragOver's state values 0, 1 and 2 are listed as sub-points under the field-2 line.
    case 5:
        return {
            heading(QStringLiteral("DragOver")),
            bullet(QStringLiteral("ドラッグ先のターゲットの認識範囲に入ってから出るまでを監視することができます。")),
            bullet(QStringLiteral("ドラッグ操作中,マウスポインタがターゲットの認識範囲の中にあるとき。")),
            Steps,
            moveOverStep(),
            Check,
            bullet(QStringLiteral("1欄目_操作中,マウスポインタが移動中のターゲットの") + Three + QStringLiteral("を表示します。")),
            bullet(QStringLiteral("2欄目_操作中のsource=ドラッグされたコントロール,state=ドラッグされたコントロールの位置関係,マウスの位置 X および Y を表します。")),
            subPoint(QStringLiteral("stateの数字とドラッグされたコントロールの位置関係を下に表します。 ")),
            subPoint(QStringLiteral("0 = (Enter)ターゲットの認識範囲に入ったこと を表します。 ")),
            subPoint(QStringLiteral("1 = (Leave)認識範囲外 を表します。 ")),
            subPoint(QStringLiteral("2 = (Over) 認識範囲内 を表します。 ")),
            timing(3, QStringLiteral("操作中,マウスポインタが移動中のターゲット")),
        };
    case 6:
        return {
            heading(QStringLiteral("GotFocus")),
            bullet(QStringLiteral("オブジェクトがフォーカスを受け取ったときに発生します。")),
            bullet(QStringLiteral("Tab キーやクリックなどの操作でそのオブジェクトを選択した場合。")),
            bullet(QStringLiteral("SetFocus メソッドによってフォーカスが移動した場合。")),
            Steps,
            moveOverStep(),
            Check,
            bullet(QStringLiteral("1欄目_フォーカスを受け取ったターゲットの") + Three + QStringLiteral("を表示します。")),
            timing(2, QStringLiteral("フォーカスを受け取ったターゲット")),
        };
    // KeyDown and KeyUp pass the same template different words: "押された"/"押した" here, "離された"/"離した"
    // for item 9.
    case 7:
        return keyText(QStringLiteral("KeyDown"), QStringLiteral("押された"),
                       QStringLiteral("キーボードのキーを押したとき,フォーカスが設定されているオブジェクトに対して発生します。"),
                       QStringLiteral("押した"));
    // KeyPress has no Shift table, because its handler shows only the character and its code.
    case 8:
        return {
            heading(QStringLiteral("KeyPress")),
            bullet(QStringLiteral("キーボードの ANSI文字キーを押して離したとき,フォーカスが設定されているオブジェクトに対して発生します。")),
            bullet(Three + QStringLiteral("でキーボードのANSI文字キーを押したとき。")),
            Steps,
            bullet(Three + QStringLiteral("でキーボードのANSI文字キーを押します。")),
            Check,
            bullet(QStringLiteral("1欄目_ターゲットで押された入力ANSI文字を表示します。")),
            bullet(QStringLiteral("2欄目_ターゲットで押された入力ANSIキーコードを表示します。")),
            bullet(QStringLiteral("3欄目_キーボードのANSI文字キーが押されたターゲットの") + Three + QStringLiteral("を表示します。")),
        };
    case 9:
        return keyText(QStringLiteral("KeyUp"), QStringLiteral("離された"),
                       QStringLiteral("キーボードのキーを1度押しそのキーを離したとき,フォーカスが設定されているオブジェクトに対して発生します。"),
                       QStringLiteral("離した"));
    // Items 10 to 13 share linkText. Only LinkError's procedure step is a bare "なし。", having no
    // steps.
    case 10:
        return linkText(QStringLiteral("LinkClose"), QStringLiteral("DDE 通信が終了したことをユーザーに知らせるときに使います。"),
                        QStringLiteral("DDE 通信が終了したときに発生します。"),
                        QStringLiteral("Excelを起動した後Excelを終了したとき発生します。"));
    case 11:
        return linkText(QStringLiteral("LinkError"), QStringLiteral("DDE 通信中にエラーが発生したことをユーザーに知らせるときに使います。"),
                        QStringLiteral("DDE 通信中にエラーが発生したときに発生します。"), QStringLiteral("なし。"));
    case 12:
        return linkText(QStringLiteral("LinkNotify"),
                        QStringLiteral("DDE 通信中にリンクで定義されたデータが変更されたことをユーザーに知らせるときに使います。"),
                        QStringLiteral("リンクで定義されたデータが変更されたときに発生します。"),
                        QStringLiteral("Excelを起動した後イベントの項目のLinkNotifyの項を選択しセットを押します。"));
    case 13:
        return linkText(QStringLiteral("LinkOpen"), QStringLiteral("DDE 通信が開始されたことをユーザーに知らせるときに使います。"),
                        QStringLiteral("DDE 通信が開始されたときに発生します。"), QStringLiteral("Excelを起動し作業したとき発生します。"));
    // LostFocus is the shared focus points, then the shared procedure and target lines, with a
    // field-2 timing line added at the end.
    case 14:
        return QStringList { heading(QStringLiteral("LostFocus")) } + lostFocusPoints()
            + QStringList { Steps, leaveFocusStep(), Check, lostFocusTarget(),
                            timing(2, QStringLiteral("フォーカスを失ったオブジェクト")) };
    // MouseDown and MouseUp (item 17) pass identical points, step and target. Only the heading and
    // the field-2 timing phrase tell them apart.
    case 15:
        return mouseText(QStringLiteral("MouseDown"),
                         { QStringLiteral("マウスボタンを押したとき,フォーカスが設定されているオブジェクトに対して発生します。"),
                           Three + QStringLiteral("でマウスボタンを押したとき。") },
                         Three + QStringLiteral("でマウスボタンを押します。"), QStringLiteral("マウスボタンが押された"),
                         QStringLiteral("MouseDown操作が完了したとき"));
    case 16:
        return mouseText(QStringLiteral("MouseMove"),
                         { QStringLiteral("マウスボタンを押し移動したとき,フォーカスが設定されているオブジェクトに対して発生します。"),
                           Three + QStringLiteral("でマウスボタンを押し移動したとき。") },
                         Three + QStringLiteral("でマウスボタンを押したまま移動します。"), QStringLiteral("マウスポインタが移動中の"),
                         QStringLiteral("MouseMove操作中"));
    case 17:
        return mouseText(QStringLiteral("MouseUp"),
                         { QStringLiteral("マウスボタンを押したとき,フォーカスが設定されているオブジェクトに対して発生します。"),
                           Three + QStringLiteral("でマウスボタンを押したとき。") },
                         Three + QStringLiteral("でマウスボタンを押します。"), QStringLiteral("マウスボタンが押された"),
                         QStringLiteral("MouseUp操作が完了したとき"));
    // The OLE cases (18 to 23) use a shorter Check: a field-opening line plus one or more shown()
    // lines listing the arguments written.
    case 18:
        return {
            heading(QStringLiteral("OLECompleteDrag")),
            bullet(QStringLiteral("データがコンポーネントにドロップされたときに発生します。")),
            bullet(QStringLiteral("ドラッグ操作が実行されたかキャンセルされたかをソース コンポーネントに知らせます。")),
            Steps, bullet(OleDrop), Check,
            fieldOpening(6),
            shown(QStringLiteral("コントロール名と Effect の値です。")),
        };
    case 19:
        return {
            heading(QStringLiteral("OLEDragDrop")),
            bullet(QStringLiteral("OLE ドロップ操作が行われたときに発生します。")),
            Steps, bullet(OleDrop), Check,
            fieldOpening(5),
            shown(QStringLiteral("コントロール名,Effect,Button,Shift の値です。")),
            shown(QStringLiteral("つづいて Data,回数N,座標 X,Y の値です。")),
        };
    case 20:
        return {
            heading(QStringLiteral("OLEDragOver")),
            bullet(QStringLiteral("OLE ドラッグ操作中に発生します。")),
            Steps, bullet(OleDragAndDrop), Check,
            fieldOpening(4),
            shown(QStringLiteral("コントロール名,Effect,State,Button,Shift の値です。")),
            shown(QStringLiteral("つづいて Data,回数N,座標 X,Y の値です。")),
        };
    case 21:
        return {
            heading(QStringLiteral("OLEGiveFeedback")),
            bullet(QStringLiteral("OLEドラッグを開始したときOLEStartDragにつづいて発生します。")),
            Steps, bullet(Unloaded), bullet(OleDragAndDrop), Check,
            fieldOpening(3),
            shown(QStringLiteral("コントロール名,Effect,DefaultCursors の値です。")),
            shown(QStringLiteral("DefaultCursors が True のときは既定のマウス カーソルを使います。")),
            shown(QStringLiteral("DefaultCursors が False のときはユーザー定義のカーソルを使います。")),
        };
    case 22:
        return {
            heading(QStringLiteral("OLESetData")),
            bullet(QStringLiteral("OLEStartDrag で指定した形式のデータがまだロードされていないとき。")),
            bullet(QStringLiteral("DataObject オブジェクトに SetData メソッドを実行してデータをロードします。")),
            bullet(QStringLiteral("そのデータがまだロードされていないときに発生します。")),
            Steps, bullet(Unloaded), bullet(OleDragAndDrop), Check,
            fieldOpening(2),
            shown(QStringLiteral("コントロール名,Data,DataFormat の値です。")),
        };
    case 23:
        return {
            heading(QStringLiteral("OLEStartDrag")),
            bullet(QStringLiteral("OLE ドラッグ アンド ドロップ操作が開始されたとき最初に発生します。")),
            bullet(Three + QStringLiteral("の OLEDragMode プロパティが 1 (自動) のときOLEドラッグを開始したとき。")),
            bullet(Three + QStringLiteral("で OLEDrag メソッドが実行されたとき。")),
            Steps,
            numbered(1, QStringLiteral("OLEDragMode プロパティが 1 (自動) のとき。")),
            step(QStringLiteral("各コントロール上で文字を選択後マウスを押し下げるとスタートします。")),
            numbered(2, QStringLiteral("OLEDrag メソッドを実行したとき。")),
            step(QStringLiteral("各コントロール上で文字を選択しマウスを離すとスタートします。")),
            Check,
            fieldOpening(1),
            shown(QStringLiteral("コントロール名と AllowedEffects の値です。")),
        };
    // Validate reuses the LostFocus points, procedure and target, then adds sub-points on Cancel
    // after five events and on Text20(1) having CausesValidation False.
    case 24:
        return QStringList { heading(QStringLiteral("Validate")) } + lostFocusPoints()
            + QStringList {
                  Steps, leaveFocusStep(), Check, lostFocusTarget(),
                  bullet(QStringLiteral("2欄目_フォーカスを失ったオブジェクト名およびKeepFocus あるいは Cancelの状態。")),
                  subPoint(QStringLiteral("Text10,Text20(0)はイベント発生回数が5回以上発生するとKeepFocus = True あるいは Cancel = True\u3000"
                                          "が設定されフォーカスの移動ができなくなるように設定されています。")),
                  subPoint(QStringLiteral("Text20(1)は Text20(1).CausesValidation = False が設定されているのでフォーカスを移動してもイベントは発生しません。")),
                  subPoint(QStringLiteral("イベントの項目,リセットキー,等のキーはフォーカス設定が可能に設定しています。")),
                  timing(3, QStringLiteral("フォーカスを失ったオブジェクト")),
              };
    // Unknown items fall here and return an empty QStringList, never an error.
    default:
        return {};
    }
}

} // namespace typewatch
