// The event explanations, line by line, exactly as the explanation pane shows them.
#include <QStringList>

namespace radiowatch {

// Returns one event item's explanation as the lines the pane shows, one string per line, keeping
// leading indents and trailing spaces. Every list has three numbered sections: the event and its
// main points, the steps to try it, and what each result field (欄目) shows. The int-to-QStringList
// shape matches the lines callback of showExplanationFrom.
QStringList explanationLines(int item)
{
    // The item numbers follow the nineteen event names in alphabetical order, not Ev's order. For
    // example, Validate is 19 here but comes thirteenth in Ev, before the OLE events.
    switch (item) {
    // Describes two fields: the control in the first, and the name, timing and count in the
    // second. That is the pair report writes to Text1 and Text2.
    case 1: // Click
        return {
            QString::fromUtf8("1.[Clickの説明と主要ポイント]"),
            QString::fromUtf8("    - マウスボタンをクリックしたときに発生します。"),
            QString::fromUtf8("    - OptionButtonコントロールでマウスボタンを押して離したときに発生します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)でマウスボタンを押して離します。"),
            QString::fromUtf8("    - 回数の表示でClickイベントの発生するタイミングがわかります。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_操作が完了したターゲットのOption110,Option120(0),Option120(1)を表示します。"),
            QString::fromUtf8("    - 2欄目_操作が完了したターゲット名とタイミングおよびイベント発生回数を表示します。"),
        };
    // Uses the same two-field layout as Click. It describes a double click as two
    // press-and-release actions in a row on the control.
    case 2: // DblClick
        return {
            QString::fromUtf8("1.[DblClickの説明と主要ポイント]"),
            QString::fromUtf8("    - マウスボタンをダブルクリックしたときに発生します。"),
            QString::fromUtf8("    - OptionButtonコントロールでマウスボタンを押して離す操作を 2 回続けて行ったとき に発生します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)でマウスボタンをダブルクリックします。"),
            QString::fromUtf8("    - 回数の表示でDblClickイベントの発生するタイミングがわかります。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_操作が完了したターゲットのOption110,Option120(0),Option120(1)を表示します。"),
            QString::fromUtf8("    - 2欄目_操作が完了したターゲット名とタイミングおよびイベント発生回数を表示します。"),
        };
    // Names two triggers: a finished drag and drop, and the Drag method called with action 2. Its
    // three fields run target, position, then count, the Text1..Text3 order positionFamily writes.
    case 3: // DragDrop
        return {
            QString::fromUtf8("1.[DragDropの説明と主要ポイント]"),
            QString::fromUtf8("    - コントロールを新しい位置に移動したり、ドラッグ先の場所にファイルをコピーする処理を記述することができます。"),
            QString::fromUtf8("    - ドラッグ アンド ドロップ操作が完了したとき。"),
            QString::fromUtf8("    - Drag メソッドの引数 action を 2 (Drop) に設定して実行するとき。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("  (1) ドラッグ アンド ドロップ操作が完了したとき。"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)をドラッグしターゲットのOption110,Option120(0),Option120(1)でマウス ボタンを離します。"),
            QString::fromUtf8("  (2) Drag メソッドの引数 action を 2 (Drop) に設定して実行するとき。"),
            QString::fromUtf8("    - Option110.Drag 2 等のメソッドを実行します。(詳しくは「OptionButtonのメソッド」を参照してください。)"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_操作が完了したターゲットのOption110,Option120(0),Option120(1)を表示します。"),
            QString::fromUtf8("    - 2欄目_操作が完了したときのsource=ドラッグされたコントロール,マウスの位置 X および Y の位置を表示します。"),
            QString::fromUtf8("    - 3欄目_操作が完了したターゲット名とタイミングおよびイベント発生回数を表示します。"),
        };
    // Lists the state values shown with the second field: 0 entering the target's range, 1 leaving
    // it, 2 moving within it.
    case 4: // DragOver
        return {
            QString::fromUtf8("1.[DragOverの説明と主要ポイント]"),
            QString::fromUtf8("    - ドラッグ先のターゲットの認識範囲に入ってから出るまでを監視することができます。"),
            QString::fromUtf8("    - ドラッグ操作中,マウスポインタがターゲットの認識範囲の中にあるとき。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)でマウスボタンを押しOption110,Option120(0),Option120(1)の上を移動します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_操作中,マウスポインタが移動中のターゲットのOption110,Option120(0),Option120(1)を表示します。"),
            QString::fromUtf8("    - 2欄目_操作中,マウスポインタが移動中のsource=ドラッグされたコントロール,state=ドラッグされたコントロールの位置関係,マウスの位置 X および Y を表します。"),
            QString::fromUtf8("    -       stateの数字とドラッグされたコントロールの位置関係を下に表します。 "),
            QString::fromUtf8("    -       0 = (Enter)ターゲットの認識範囲に入ったこと を表します。 "),
            QString::fromUtf8("    -       1 = (Leave)認識範囲外 を表します。 "),
            QString::fromUtf8("    -       2 = (Over) 認識範囲内 を表します。 "),
            QString::fromUtf8("    - 3欄目_操作中,マウスポインタが移動中のターゲット名とタイミングおよびイベント発生回数を表示します。"),
        };
    // Focus can arrive by Tab, by clicking, or by the SetFocus method. It uses the two-field
    // layout that report fills.
    case 5: // GotFocus
        return {
            QString::fromUtf8("1.[GotFocusの説明と主要ポイント]"),
            QString::fromUtf8("    - オブジェクトにフォーカスが設定されたときに発生します。"),
            QString::fromUtf8("    - Tab キーの押下やクリックなどの操作でそのオブジェクトを選択した場合。"),
            QString::fromUtf8("    - SetFocus メソッドによってフォーカスが移動した場合。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)でマウスボタンを押しOption110,Option120(0),Option120(1)の上を移動します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_フォーカスが移動したターゲットのOption110,Option120(0),Option120(1)を表示します。"),
            QString::fromUtf8("    - 2欄目_フォーカスが移動したターゲット名とタイミングおよびイベント発生回数を表示します。"),
        };
    // Its Shift table gives 0 none, 1 Shift, 2 Ctrl and 4 Alt, the same bits keyFamily tests to
    // choose Text1's line.
    case 6: // KeyDown
        return {
            QString::fromUtf8("1.[KeyDownの説明と主要ポイント]"),
            QString::fromUtf8("    - キーボードのキーを押したとき,フォーカスが設定されているオブジェクトに対して発生します。"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)でキーボードのキーを押したとき。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)でキーボードのキーを押します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_ターゲットで押された入力コード,文字,Shift,Ctrl,Alt,の各キーを表示します。"),
            QString::fromUtf8("    - 2欄目_キーボードのキーが押されたKeyCode,Shiftキーの状態を表します。"),
            QString::fromUtf8("    -       Shiftの数字と押されたキーボードのShift,Ctrl,Alt,の各キーとの位置関係を下に表します。 "),
            QString::fromUtf8("    -       0 = Shift キーなし。 "),
            QString::fromUtf8("    -       1 = Shift キー有り。 "),
            QString::fromUtf8("    -       2 = Ctrl キー有り。 "),
            QString::fromUtf8("    -       4 = Alt キー有り。 "),
            QString::fromUtf8("    - 3欄目_キーボードのキーが押されたターゲットのOption110,Option120(0),Option120(1)を表示します。"),
        };
    // Three fields: the character, its ANSI code, then the control. That matches keyPressHandler
    // filling Text1, Text2 and the count in Text3.
    case 7: // KeyPress
        return {
            QString::fromUtf8("1.[KeyPressの説明と主要ポイント]"),
            QString::fromUtf8("    - キーボードの ANSI文字キーを押して離したときにを押したとき,フォーカスが設定されているオブジェクトに対して発生します。"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)でキーボードのANSI文字キーを押したとき。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)でキーボードのANSI文字キーを押します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_ターゲットで押された入力ANSI文字を表示します。"),
            QString::fromUtf8("    - 2欄目_ターゲットで押された入力ANSIキーコードを表示します。"),
            QString::fromUtf8("    - 3欄目_キーボードのANSI文字キーが押されたターゲットのOption110,Option120(0),Option120(1)を表示します。"),
        };
    // Mirrors KeyDown for a released key, with the same Shift table and the same three fields.
    case 8: // KeyUp
        return {
            QString::fromUtf8("1.[KeyUpの説明と主要ポイント]"),
            QString::fromUtf8("    - キーボードのキーを1度押しそのまーを離したとき,フォーカスが設定されているオブジェクトに対して発生します。"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)でキーボードのキーを離したとき。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)でキーボードのキーを離します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_ターゲットで離された入力コード,文字,Shift,Ctrl,Alt,の各キーを表示します。"),
            QString::fromUtf8("    - 2欄目_キーボードのキーが離されたKeyCode,Shiftキーの状態を表します。"),
            QString::fromUtf8("    -       Shiftの数字と押されたキーボードのShift,Ctrl,Alt,の各キーとの位置関係を下に表します。 "),
            QString::fromUtf8("    -       0 = Shift キーなし。 "),
            QString::fromUtf8("    -       1 = Shift キー有り。 "),
            QString::fromUtf8("    -       2 = Ctrl キー有り。 "),
            QString::fromUtf8("    -       4 = Alt キー有り。 "),
            QString::fromUtf8("    - 3欄目_キーボードのキーが離されたターゲットのOption110,Option120(0),Option120(1)を表示します。"),
        };
    // Describes focus leaving by Tab, by clicking elsewhere, or by SetFocus moving it to another
    // object, with the two-field report layout.
    case 9: // LostFocus
        return {
            QString::fromUtf8("1.[LostFocusの説明と主要ポイント]"),
            QString::fromUtf8("    - オブジェクトがフォーカスを失ったときに発生します。"),
            QString::fromUtf8("    - Tab キーやクリックなどの操作で別のオブジェクトを選択した場合。"),
            QString::fromUtf8("    - SetFocus メソッドによってフォーカスが他のオブジェクトに移動した場合。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)の上にフォーカスがあるときにTab キーやクリックなどの操作で別のオブジェクトを選択します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_フォーカスを失ったOption110,Option120(0),Option120(1),の内のオブジェクト名を表示します。"),
            QString::fromUtf8("    - 2欄目_フォーカスを失ったオブジェクト名とタイミングおよびイベント発生回数を表示します。"),
        };
    // Adds two tables for the second field. Button is 1 left, 2 right, 4 middle; Shift is 1 Shift,
    // 2 Ctrl, 4 Alt.
    case 10: // MouseDown
        return {
            QString::fromUtf8("1.[MouseDownの説明と主要ポイント]"),
            QString::fromUtf8("    - マウス ボタンを押したときフォーカスのあるオブジェクトに対して発生します。"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)でマウス ボタンを押したとき 。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)でマウス ボタンを押します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_マウス ボタンが押されたターゲットのOption110,Option120(0),Option120(1)を表示します。"),
            QString::fromUtf8("    - 2欄目_MouseDown操作が完了したときのButton=マウス ボタンの種類,Shift=Shiftキーが押されている状態および,マウスの位置 X および Y の位置を表示します。"),
            QString::fromUtf8("    -    (1)Buttonの数字と押されたマウス ボタンの状態を下に表します。 "),
            QString::fromUtf8("    -       1 = 左ボタンが押されている状態。"),
            QString::fromUtf8("    -       2 = 右ボタンが押されている状態。"),
            QString::fromUtf8("    -       4 = 中央ボタンが押されている状態。"),
            QString::fromUtf8("    -    (2)Shiftの数字と押されたShift,Ctrl,Alt,の各キーとの関係を下に表します。 "),
            QString::fromUtf8("    -       1 = Shift キーが押押されている状態。"),
            QString::fromUtf8("    -       2 = Ctrl キーが押されている状態。"),
            QString::fromUtf8("    -       4 = SAlt キーが押されている状態。"),
            QString::fromUtf8("    - 3欄目_キーボードのキーが押されたターゲットのOption110,Option120(0),Option120(1)を表示します。"),
        };
    // Uses the same Button and Shift tables as MouseDown, here for moving while a button is held.
    case 11: // MouseMove
        return {
            QString::fromUtf8("1.[MouseMoveの説明と主要ポイント]"),
            QString::fromUtf8("    - マウス ボタンを押され移動中フォーカスのあるオブジェクトに対して発生します。"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)でマウス ボタンを押され移動したとき 。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)でマウス ボタンを押され移動します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_マウス ボタンが押され移動中ターゲットのOption110,Option120(0),Option120(1)を表示します。"),
            QString::fromUtf8("    - 2欄目_MouseMove操作中のButton=マウス ボタンの種類,Shift=Shiftキーが押されている状態および,マウスの位置 X および Y の位置を表示します。"),
            QString::fromUtf8("    -    (1)Buttonの数字と押されたマウス ボタンの状態を下に表します。 "),
            QString::fromUtf8("    -       1 = 左ボタンが押されている状態。"),
            QString::fromUtf8("    -       2 = 右ボタンが押されている状態。"),
            QString::fromUtf8("    -       4 = 中央ボタンが押されている状態。"),
            QString::fromUtf8("    -    (2)Shiftの数字と押されたShift,Ctrl,Alt,の各キーとの関係を下に表します。 "),
            QString::fromUtf8("    -       1 = Shift キーが押押されている状態。"),
            QString::fromUtf8("    -       2 = Ctrl キーが押されている状態。"),
            QString::fromUtf8("    -       4 = SAlt キーが押されている状態。"),
            QString::fromUtf8("    - 3欄目_キーボードのキーが押されたターゲットのOption110,Option120(0),Option120(1)を表示します。"),
        };
    // Keeps the MouseDown layout and tables. Its steps and first lines describe pressing the
    // button.
    case 12: // MouseUp
        return {
            QString::fromUtf8("1.[MouseUpの説明と主要ポイント]"),
            QString::fromUtf8("    - マウス ボタンを押したときフォーカスのあるオブジェクトに対して発生します。"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)でマウス ボタンを押したとき 。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)でマウス ボタンを押します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_マウス ボタンが押されたターゲットのOption110,Option120(0),Option120(1)を表示します。"),
            QString::fromUtf8("    - 2欄目_MouseUp操作が完了したときのButton=マウス ボタンの種類,Shift=Shiftキーが押されている状態および,マウスの位置 X および Y の位置を表示します。"),
            QString::fromUtf8("    -    (1)Buttonの数字と押されたマウス ボタンの状態を下に表します。 "),
            QString::fromUtf8("    -       1 = 左ボタンが押されている状態。"),
            QString::fromUtf8("    -       2 = 右ボタンが押されている状態。"),
            QString::fromUtf8("    -       4 = 中央ボタンが押されている状態。"),
            QString::fromUtf8("    -    (2)Shiftの数字と押されたShift,Ctrl,Alt,の各キーとの関係を下に表します。 "),
            QString::fromUtf8("    -       1 = Shift キーが押押されている状態。"),
            QString::fromUtf8("    -       2 = Ctrl キーが押されている状態。"),
            QString::fromUtf8("    -       4 = SAlt キーが押されている状態。"),
            QString::fromUtf8("    - 3欄目_キーボードのキーが押されたターゲットのOption110,Option120(0),Option120(1)を表示します。"),
        };
    // Reports in the sixth field, the field oleEvent gives OLECompleteDrag. It tells the source
    // whether the drag was carried out or cancelled.
    case 13: // OLECompleteDrag
        return {
            QString::fromUtf8("1.[OLECompleteDragの説明と主要ポイント]"),
            QString::fromUtf8("    - コンポーネントにドロップされたときに発生します。"),
            QString::fromUtf8("    - ドラッグ操作の実行または取り消しをソース コンポーネントに通知します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - OLE ドラッグ のちドロップ操作をします。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 6欄目にイベントの状態を表示します。"),
            QString::fromUtf8("    - 表示内容はイベントが発生した 各コントロール名 および Effectの値"),
        };
    // Reports in the fifth field, as oleEvent's table gives OLEDragDrop. The text lists effect,
    // button, shift, data, count and coordinates.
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
    // Reports in the fourth field, oleEvent's field for OLEDragOver. It adds State to the values
    // listed for a drop.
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
    // Reports in the third field. DefaultCursors true means the standard mouse cursor and false a
    // user-set one. Its steps first choose the usage example labelled ロード無し.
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
    // Reports in the second field. The event is raised when data in the format named at
    // OLEStartDrag is not yet loaded, and the handler loads it with SetData, as offer does.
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
    // Reports in the first field. It names two starts: OLEDragMode set to 1 (automatic), or the
    // OLEDrag method, which StudyLesson's link labels call.
    case 18: // OLEStartDrag
        return {
            QString::fromUtf8("1.[OLEStartDragの説明と主要ポイント]"),
            QString::fromUtf8("    - OLE ドラッグ アンド ドロップが開始されると,まず発生します。"),
            QString::fromUtf8("    - 各コントロールOption110,Option120(0),Option120(1)でOLEDragMode プロパティが 1 (自動) のとき OLE ドラッグ アンド ドラッグ操作を開始したとき。"),
            QString::fromUtf8("    - 各コントロールOption110,Option120(0),Option120(1)でOLEDrag メソッドが実行されたときに発生します。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("  (1) 各コントロールOption110,Option120(0),Option120(1)でOLEDragMode プロパティが 1 (自動) のとき OLE ドラッグ アンド ドラッグ操作を開始したとき。"),
            QString::fromUtf8("    - 各コントロール上で文字を選択後マウスを押し下げるとスタートします。"),
            QString::fromUtf8("  (2) 各コントロールOption110,Option120(0),Option120(1)でOLEDrag メソッドが実行されたときに発生します。"),
            QString::fromUtf8("    - 各コントロール上で文字を選択しマウスを離すとスタートします。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目にイベントの状態を表示します。"),
            QString::fromUtf8("    - 表示内容はイベントが発生した各コントロール名および AllowedEffectsの値 を表示します。"),
        };
    // Uses three fields, the last holding the count. It says Option120(1) has CausesValidation
    // off, like the third entry of StudySteps' default causesValidation.
    case 19: // Validate
        return {
            QString::fromUtf8("1.[Validateの説明と主要ポイント]"),
            QString::fromUtf8("    - オブジェクトがフォーカスを失ったときに発生します。"),
            QString::fromUtf8("    - Tab キーやクリックなどの操作で別のオブジェクトを選択した場合。"),
            QString::fromUtf8("    - SetFocus メソッドによってフォーカスが他のオブジェクトに移動した場合。"),
            QString::fromUtf8("2.[操作手順]"),
            QString::fromUtf8("    - Option110,Option120(0),Option120(1)の上にフォーカスがあるときにTab キーやクリックなどの操作で別のオブジェクトを選択します。"),
            QString::fromUtf8("3.[確認方法]"),
            QString::fromUtf8("    - 1欄目_フォーカスを失ったOption110,Option120(0),Option120(1),の内のオブジェクト名を表示します。"),
            QString::fromUtf8("    - 2欄目_フォーカスを失ったオブジェクト名およびKeepFocus あるいは Cancelの状態。"),
            QString::fromUtf8("    -       Option110,Option120(0)はイベント発生回数が5回以上発生するとKeepFocus = True あるいは Cancel = True　が設定されフォーカスの移動ができなくなるように設定されています。"),
            QString::fromUtf8("    -       Option120(1)は Option120(1).CausesValidation = False が設定されているのでフォーカスを移動してもイベントは発生しません。"),
            QString::fromUtf8("    -       イベントの項目,リセットキー,等のキーはフォーカス設定が可能に設定しています。"),
            QString::fromUtf8("    - 3欄目_フォーカスを失ったオブジェクト名とタイミングおよびイベント発生回数を表示します。"),
        };
    // Any other number returns an empty list, so the pane is given no lines.
    default:
        return {};
    }
}

} // namespace radiowatch
