// The event explanations, line by line, exactly as the explanation pane shows them.
#include <QStringList>

namespace captionwatch {

// Returns captionwatch's explanation for one event item number: 1 Change through 18 OLEStartDrag,
// in the order of the case labels. Each list is headed by three numbered sections: what the event
// is and its main points, the steps to perform, and how to check the result. Detail lines are
// indented four blanks and start with a dash. Any number outside 1 to 18 gives an empty list.
QStringList explanationLines(int item)
{
    switch (item) {
    // Change is described as raised by a DDE update or by code that changes Caption. The steps
    // have the user click each label so that the program changes its text, and the check describes
    // result fields 1 and 2.
    case 1: // Change
        return {
            QString::fromUtf8("1.[Changeの説明と主要ポイント]"),
            QString::fromUtf8("    - DDE リンクによってデータが更新されたとき。"),
            QString::fromUtf8("    - アプリケーションに記述したコードによって Caption プロパティの設定値が変更されたときに発生します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Label10,Label20(0),Label20(1)それぞれの上でクリックします、するとLabelの内容がプログラムにより変更され、Changeイベントが発生します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_操作が完了したターゲットのLabel10,Label20(0),Label20(1)を表示します。"),
            QString::fromUtf8("    - 2欄目_操作が完了したターゲット名とタイミングおよびイベント発生回数を表示します。"),
        };
    // Click: the steps press and release the button on each label. Field 1 shows the target, and
    // field 2 shows the name, the timing and the event count.
    case 2: // Click
        return {
            QString::fromUtf8("1.[Clickの説明と主要ポイント]"),
            QString::fromUtf8("    - マウスボタンをクリックしたときに発生します。"),
            QString::fromUtf8("    - Labelコントロールでマウスボタンを押して離したときに発生します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Label10,Label20(0),Label20(1)でマウスボタンを押して離します。"),
            QString::fromUtf8("    - 回数の表示でClickイベントの発生するタイミングがわかります。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_操作が完了したターゲットのLabel10,Label20(0),Label20(1)を表示します。"),
            QString::fromUtf8("    - 2欄目_操作が完了したターゲット名とタイミングおよびイベント発生回数を表示します。"),
        };
    // DblClick mirrors Click, with the button pressed and released twice in a row and the same two
    // fields in the check.
    case 3: // DblClick
        return {
            QString::fromUtf8("1.[DblClickの説明と主要ポイント]"),
            QString::fromUtf8("    - マウスボタンをダブルクリックしたときに発生します。"),
            QString::fromUtf8("    - Labelコントロールでマウスボタンを押して離す操作を 2 回続けて行ったときに発生します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Label10,Label20(0),Label20(1)でマウスボタンをダブルクリックします。"),
            QString::fromUtf8("    - 回数の表示でDblClickイベントの発生するタイミングがわかります。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_操作が完了したターゲットのLabel10,Label20(0),Label20(1)を表示します。"),
            QString::fromUtf8("    - 2欄目_操作が完了したターゲット名とタイミングおよびイベント発生回数を表示します。"),
        };
    // DragDrop lists two triggers in its points, and the steps repeat them as subsections (1) and
    // (2), each indented two blanks. The check uses three fields: the target, then source with X
    // and Y, then the count.
    case 4: // DragDrop
        return {
            QString::fromUtf8("1.[DragDropの説明と主要ポイント]"),
            QString::fromUtf8("    - コントロールを新しい位置に移動したり、ドラッグ先の場所にファイルをコピーする処理を記述することができます。"),
            QString::fromUtf8("    - ドラッグ アンド ドロップ操作が完了したとき。"),
            QString::fromUtf8("    - Drag メソッドの引数 action を 2 (Drop) に設定して実行するとき。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("  (1) ドラッグ アンド ドロップ操作が完了したとき。"),
            QString::fromUtf8("    - Label10,Label20(0),Label20(1)をドラッグしターゲットのLabel10,Label20(0),Label20(1)でマウス ボタンを離します。"),
            QString::fromUtf8("  (2) Drag メソッドの引数 action を 2 (Drop) に設定して実行するとき。"),
            QString::fromUtf8("    - Label10.Drag 2 等のメソッドを実行します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_操作が完了したターゲットのLabel10,Label20(0),Label20(1)を表示します。"),
            QString::fromUtf8("    - 2欄目_操作が完了したときのsource=ドラッグされたコントロール,マウスの位置 X および Y の位置を表示します。"),
            QString::fromUtf8("    - 3欄目_操作が完了したターゲット名とタイミングおよびイベント発生回数を表示します。"),
        };
    // DragOver explains its state values in the pane: 0 Enter, 1 Leave, 2 Over. Those lines and
    // the one above them end in a blank, which is kept so that the pane shows them exactly as
    // written.
    case 5: // DragOver
        return {
            QString::fromUtf8("1.[DragOverの説明と主要ポイント]"),
            QString::fromUtf8("    - ドラッグ先のターゲットの認識範囲に入ってから出るまでを監視することができます。"),
            QString::fromUtf8("    - ドラッグ操作中,マウスポインタがターゲットの認識範囲の中にあるとき。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Label10,Label20(0),Label20(1)でマウスボタンを押しLabel10,Label20(0),Label20(1)の上を移動します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_操作中,マウスポインタが移動中のターゲットのLabel10,Label20(0),Label20(1)を表示します。"),
            QString::fromUtf8("    - 2欄目_操作中,マウスポインタが移動中のsource=ドラッグされたコントロール,state=ドラッグされたコントロールの位置関係,マウスの位置 X および Y を表します。"),
            QString::fromUtf8("    -       stateの数字とドラッグされたコントロールの位置関係を下に表します。 "),
            QString::fromUtf8("    -       0 = (Enter)ターゲットの認識範囲に入ったこと を表します。 "),
            QString::fromUtf8("    -       1 = (Leave)認識範囲外 を表します。 "),
            QString::fromUtf8("    -       2 = (Over) 認識範囲内 を表します。 "),
            QString::fromUtf8("    - 3欄目_操作中,マウスポインタが移動中のターゲット名とタイミングおよびイベント発生回数を表示します。"),
        };
    // The four link items, 6 to 9, each start the spreadsheet program in their steps. Each reports
    // to the display field and a message box and points to another lesson for more.
    case 6: // LinkClose
        return {
            QString::fromUtf8("1.[LinkCloseの説明と主要ポイント]"),
            QString::fromUtf8("    - DDE 通信が終了したことをユーザーに知らせるために使います。"),
            QString::fromUtf8("    - DDE 通信が終了したときに発生します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Excelを起動した後Excelを終了したとき発生します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 発生したとき、表示欄およびMsgBox に表示します。"),
            QString::fromUtf8("    -「typewatch」も参考にしてください。"),
        };
    // LinkError has no steps to perform; that section holds a single line saying there are none.
    case 7: // LinkError
        return {
            QString::fromUtf8("1.[LinkErrorの説明と主要ポイント]"),
            QString::fromUtf8("    - DDE 通信中にエラーが発生したことをユーザーに知らせるために使います。"),
            QString::fromUtf8("    - DDE 通信中にエラーが発生したときに発生します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - なし。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - エラーが発生したとき、表示欄およびMsgBox に表示します。"),
            QString::fromUtf8("    -「typewatch」も参考にしてください。"),
        };
    // LinkNotify is triggered by changing data while the spreadsheet program is running with the
    // link open.
    case 8: // LinkNotify
        return {
            QString::fromUtf8("1.[LinkNotifyの説明と主要ポイント]"),
            QString::fromUtf8("    - DDE 通信中にリンクで定義されたデータが変更されたことをユーザーに知らせるために使います。"),
            QString::fromUtf8("    - DDE 通信中にリンクで定義されたデータが変更されたときに発生します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Excelを起動し、動作中データを変更したときに発生します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - データが変更されたことを、表示欄およびMsgBox に表示します。"),
            QString::fromUtf8("    -「typewatch」も参考にしてください。"),
        };
    // LinkOpen occurs when the spreadsheet program is started. Its text otherwise follows
    // LinkClose line for line.
    case 9: // LinkOpen
        return {
            QString::fromUtf8("1.[LinkOpenの説明と主要ポイント]"),
            QString::fromUtf8("    - DDE 通信が開始されたことをユーザーに知らせるために使います。"),
            QString::fromUtf8("    - DDE 通信が開始されたときに発生します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Excelを起動したとき発生します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 発生したとき、表示欄およびMsgBox に表示します。"),
            QString::fromUtf8("    -「typewatch」も参考にしてください。"),
        };
    // MouseDown marks its points with (1) and (2) instead of dashes. The check lists the Button
    // codes 1, 2 and 4 and the Shift codes 1, 2 and 4, one code per line.
    case 10: // MouseDown
        return {
            QString::fromUtf8("1.[MouseDownの説明と主要ポイント]"),
            QString::fromUtf8("  (1) マウス ボタンを押したときフォーカスのあるオブジェクトに対して発生します。"),
            QString::fromUtf8("  (2) Label10,Label20(0),Label20(1)でマウス ボタンを押したとき。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Label10,Label20(0),Label20(1)でマウス ボタンを押します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_マウス ボタンが押されたターゲットのLabel10,Label20(0),Label20(1)を表示します。"),
            QString::fromUtf8("    - 2欄目_MouseDown操作が完了したときのButton=マウス ボタンの種類,Shift=Shiftキーが押されている状態および,マウスの位置 X および Y の位置を表示します。"),
            QString::fromUtf8("    -    (1)Buttonの数字と押されたマウス ボタンの状態を下に表します。 "),
            QString::fromUtf8("    -       1 = 左ボタンが押されている状態。"),
            QString::fromUtf8("    -       2 = 右ボタンが押されている状態。"),
            QString::fromUtf8("    -       4 = 中央ボタンが押されている状態。"),
            QString::fromUtf8("    -    (2)Shiftの数字と押されたShift,Ctrl,Alt,の各キーとの関係を下に表します。 "),
            QString::fromUtf8("    -       1 = Shift キーが押されている状態。"),
            QString::fromUtf8("    -       2 = Ctrl キーが押されている状態。"),
            QString::fromUtf8("    -       4 = Alt キーが押されている状態。"),
            QString::fromUtf8("    - 3欄目_キーボードのキーが押されたターゲットのLabel10,Label20(0),Label20(1)を表示します。"),
        };
    // MouseMove has the same three sections and the same Button and Shift tables as MouseDown,
    // with the steps describing moving while the button is held down.
    case 11: // MouseMove
        return {
            QString::fromUtf8("1.[MouseMoveの説明と主要ポイント]"),
            QString::fromUtf8("    - マウス ボタンを押され移動中フォーカスのあるオブジェクトに対して発生します。"),
            QString::fromUtf8("    - Label10,Label20(0),Label20(1)でマウス ボタンを押され移動したとき。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Label10,Label20(0),Label20(1)でマウス ボタンを押したまま移動します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_マウス ボタンが押され移動中のターゲットのLabel10,Label20(0),Label20(1)を表示します。"),
            QString::fromUtf8("    - 2欄目_MouseMove操作中のButton=マウス ボタンの種類,Shift=Shiftキーが押されている状態および,マウスの位置 X および Y の位置を表示します。"),
            QString::fromUtf8("    -    (1)Buttonの数字と押されたマウス ボタンの状態を下に表します。 "),
            QString::fromUtf8("    -       1 = 左ボタンが押されている状態。"),
            QString::fromUtf8("    -       2 = 右ボタンが押されている状態。"),
            QString::fromUtf8("    -       4 = 中央ボタンが押されている状態。"),
            QString::fromUtf8("    -    (2)Shiftの数字と押されたShift,Ctrl,Alt,の各キーとの関係を下に表します。 "),
            QString::fromUtf8("    -       1 = Shift キーが押されている状態。"),
            QString::fromUtf8("    -       2 = Ctrl キーが押されている状態。"),
            QString::fromUtf8("    -       4 = Alt キーが押されている状態。"),
            QString::fromUtf8("    - 3欄目_キーボードのキーが押されたターゲットのLabel10,Label20(0),Label20(1)を表示します。"),
        };
    // MouseUp reuses MouseDown's points and steps. Only the event name in the heading and in field
    // 2's line differs.
    case 12: // MouseUp
        return {
            QString::fromUtf8("1.[MouseUpの説明と主要ポイント]"),
            QString::fromUtf8("    - マウス ボタンを押したときフォーカスのあるオブジェクトに対して発生します。"),
            QString::fromUtf8("    - Label10,Label20(0),Label20(1)でマウス ボタンを押したとき。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Label10,Label20(0),Label20(1)でマウス ボタンを押します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_マウス ボタンが押されたターゲットのLabel10,Label20(0),Label20(1)を表示します。"),
            QString::fromUtf8("    - 2欄目_MouseUp操作が完了したときのButton=マウス ボタンの種類,Shift=Shiftキーが押されている状態および,マウスの位置 X および Y の位置を表示します。"),
            QString::fromUtf8("    -    (1)Buttonの数字と押されたマウス ボタンの状態を下に表します。 "),
            QString::fromUtf8("    -       1 = 左ボタンが押されている状態。"),
            QString::fromUtf8("    -       2 = 右ボタンが押されている状態。"),
            QString::fromUtf8("    -       4 = 中央ボタンが押されている状態。"),
            QString::fromUtf8("    -    (2)Shiftの数字と押されたShift,Ctrl,Alt,の各キーとの関係を下に表します。 "),
            QString::fromUtf8("    -       1 = Shift キーが押されている状態。"),
            QString::fromUtf8("    -       2 = Ctrl キーが押されている状態。"),
            QString::fromUtf8("    -       4 = Alt キーが押されている状態。"),
            QString::fromUtf8("    - 3欄目_キーボードのキーが押されたターゲットのLabel10,Label20(0),Label20(1)を表示します。"),
        };
    // The six OLE items, 13 to 18, each name one result field, from 1 for OLEStartDrag to 6 for
    // OLECompleteDrag.
    case 13: // OLECompleteDrag
        return {
            QString::fromUtf8("1.[OLECompleteDragの説明と主要ポイント]"),
            QString::fromUtf8("    - コンポーネントにドロップされたときに発生します。"),
            QString::fromUtf8("    - ドラッグ操作の実行または取り消しをソース コンポーネントに通知します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - OLE ドラッグ のちドロップ操作をします。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 6欄目にイベントの状態を表示します。"),
            QString::fromUtf8("    - 表示内容はイベントが発生した 各コントロール名 および Effectの値 を表示します。"),
        };
    // OLEDragDrop reports in field 5. Its list of shown values continues over two lines, with the
    // second line starting again with a dash.
    case 14: // OLEDragDrop
        return {
            QString::fromUtf8("1.[OLEDragDropの説明と主要ポイント]"),
            QString::fromUtf8("    - OLEドロップしたとき発生します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - OLE ドラッグ のちドロップ操作をします。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 5欄目にイベントの状態を表示します。"),
            QString::fromUtf8("    - 表示内容はイベントが発生した 各コントロール名 および Effect およびButton および Shiftの値"),
            QString::fromUtf8("    - および Data および 回数N  および 座標X,Yの値 を表示します。"),
        };
    // OLEDragOver reports in field 4. It adds State to the values that OLEDragDrop lists, and its
    // shown values also run over two lines.
    case 15: // OLEDragOver
        return {
            QString::fromUtf8("1.[OLEDragOverの説明と主要ポイント]"),
            QString::fromUtf8("    - OLEドラッグ中発生します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - OLE ドラッグ アンド ドロップ操作をします。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 4欄目にイベントの状態を表示します。"),
            QString::fromUtf8("    - 表示内容はイベントが発生した 各コントロール名 および Effect および State および Button および Shiftの値"),
            QString::fromUtf8("    - および Data および 回数N  および 座標X,Yの値 を表示します。"),
        };
    // OLEGiveFeedback reports in field 3. Its steps first select a usage example, and the check
    // explains what DefaultCursors True and False mean for the mouse cursor.
    case 16: // OLEGiveFeedback
        return {
            QString::fromUtf8("1.[OLEGiveFeedbackの説明と主要ポイント]"),
            QString::fromUtf8("    - OLEドラッグを開始したときOLEStartDragにつづいて発生します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - 使用例の項目で「ロード無し」を選択します。"),
            QString::fromUtf8("    - OLE ドラッグ アンド ドロップ操作をします。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 3欄目にイベントの状態を表示します。"),
            QString::fromUtf8("    - 表示内容はイベントが発生した 各コントロール名 および Effect および DefaultCursors の値 を表示します。"),
            QString::fromUtf8("    - DefaultCursors がTrueのとき既定のマウス カーソルを使います。"),
            QString::fromUtf8("    - DefaultCursors がFalseのときユーザー設定のマウス カーソルを使います。"),
        };
    // OLESetData reports in field 2. It needs the same usage example as OLEGiveFeedback, because
    // the event only occurs when the data has not been loaded at the start of the drag.
    case 17: // OLESetData
        return {
            QString::fromUtf8("1.[OLESetDataの説明と主要ポイント]"),
            QString::fromUtf8("    - OLEStartDragにおいて指定した形式のデータがまだロードされていない場合"),
            QString::fromUtf8("    - DataObject オブジェクトに SetData メソッドを実行してデータをロードします。"),
            QString::fromUtf8("    - OLEStartDragにおいて指定した形式のデータがまだロードされていない場合に発生します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - 使用例の項目で「ロード無し」を選択します。"),
            QString::fromUtf8("    - OLE ドラッグ アンド ドロップ操作をします。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 2欄目にイベントの状態を表示します。"),
            QString::fromUtf8("    - 表示内容はイベントが発生した各コントロール名および DataおよびDataFormatの値 を表示します。"),
        };
    // OLEStartDrag reports in field 1. Its steps split into the same two triggers as its points:
    // OLEDragMode set to automatic, and the OLEDrag method being called.
    case 18: // OLEStartDrag
        return {
            QString::fromUtf8("1.[OLEStartDragの説明と主要ポイント]"),
            QString::fromUtf8("    - OLE ドラッグ アンド ドロップが開始されると,まず発生します。"),
            QString::fromUtf8("    - 各コントロールLabel10,Label20(0),Label20(1)でOLEDragMode プロパティが 1 (自動) のとき OLE ドラッグ アンド ドロップ操作を開始したとき。"),
            QString::fromUtf8("    - 各コントロールLabel10,Label20(0),Label20(1)でOLEDrag メソッドが実行されたときに発生します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("  (1) 各コントロールLabel10,Label20(0),Label20(1)でOLEDragMode プロパティが 1 (自動) のとき。"),
            QString::fromUtf8("    - 各コントロール上で文字を選択後マウスを押し下げるとスタートします。"),
            QString::fromUtf8("  (2) 各コントロールLabel10,Label20(0),Label20(1)でOLEDrag メソッドが実行されたとき。"),
            QString::fromUtf8("    - 各コントロール上で文字を選択しマウスを離すとスタートします。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目にイベントの状態を表示します。"),
            QString::fromUtf8("    - 表示内容はイベントが発生した各コントロール名および AllowedEffectsの値 を表示します。"),
        };
    // An unknown item number leaves the pane text empty rather than failing.
    default:
        return {};
    }
}

} // namespace captionwatch
