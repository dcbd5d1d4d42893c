<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>LevelFileWatcher</name>
    <message>
        <source>The level file %1 was changed on disk. Reload it and lose your changes?</source>
        <translation>レベルファイル %1 がほかのプログラムで変更されました。読み込み直して、保存していない変更を破棄しますか？</translation>
    </message>
</context>
<context>
    <name>Varnolt</name>
    <message>
        <source>変更を保存しますか？</source>
        <translation>変更を保存しますか？</translation>
    </message>
    <message>
        <source>移動先のレベル</source>
        <translation>移動先のレベル</translation>
    </message>
    <message>
        <source>入れ替えるレベル</source>
        <translation>入れ替えるレベル</translation>
    </message>
    <message>
        <source>複製先のレベル</source>
        <translation>複製先のレベル</translation>
    </message>
    <message>
        <source>このレベルを空にしますか？</source>
        <translation>このレベルを空にしますか？</translation>
    </message>
    <message>
        <source>複製先のレベルを上書きしますか？</source>
        <translation>複製先のレベルを上書きしますか？</translation>
    </message>
    <message>
        <source>ファイルが開けません : %s</source>
        <translation>ファイルが開けません : %s</translation>
    </message>
    <message>
        <source>中断されたレベルの並べ替えを完了しました : %s</source>
        <translation>中断されたレベルの並べ替えを完了しました : %s</translation>
    </message>
    <message>
        <source>中断されたレベルの並べ替えを完了できません : %s</source>
        <translation>中断されたレベルの並べ替えを完了できません : %s</translation>
    </message>
    <message>
        <source>レベルが大きすぎて保存できません : %s</source>
        <translation>レベルが大きすぎて保存できません : %s</translation>
    </message>
    <message>
        <source>レベルのデータを一つのファイルに纏めてコメント付で保存します。コメントを入力してOKを押してください。</source>
        <translation>レベルのデータを一つのファイルに纏めてコメント付で保存します。コメントを入力してOKを押してください。</translation>
    </message>
    <message>
        <source>レベルデータを取り込みます。現在のLevel 1～32のデータは上書きされます。</source>
        <translation>レベルデータを取り込みます。現在のLevel 1～32のデータは上書きされます。</translation>
    </message>
    <message>
        <source>保存先ファイルが開けません</source>
        <translation>保存先ファイルが開けません</translation>
    </message>
    <message>
        <source>ファイルに保存しました</source>
        <translation>ファイルに保存しました</translation>
    </message>
    <message>
        <source>レベルデータの読み込みに失敗しました。保存を中止しました : %s</source>
        <translation>レベルデータの読み込みに失敗しました。保存を中止しました : %s</translation>
    </message>
    <message>
        <source>ファイルが開けませんでした</source>
        <translation>ファイルが開けませんでした</translation>
    </message>
    <message>
        <source>ファイルの内容が不明です</source>
        <translation>ファイルの内容が不明です</translation>
    </message>
    <message>
        <source>レベルデータの出力に失敗しました。ファイルが開けません。</source>
        <translation>レベルデータの出力に失敗しました。ファイルが開けません。</translation>
    </message>
    <message>
        <source>sensor init failure</source>
        <translation>sensor init failure</translation>
    </message>
    <message>
        <source>sensor event init failure</source>
        <translation>sensor event init failure</translation>
    </message>
    <message>
        <source>gesture init failure</source>
        <translation>gesture init failure</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙを選択</source>
        <translation>ﾌｧｲﾙを選択</translation>
    </message>
    <message>
        <source>Data File (*.teeter);;すべてのﾌｧｲﾙ (*.*)</source>
        <translation>Data File (*.teeter);;すべてのﾌｧｲﾙ (*.*)</translation>
    </message>
    <message>
        <source>call failed</source>
        <translation>call failed</translation>
    </message>
    <message>
        <source>%s には別のレベルが入っています（開いた後で別のプログラムが変更しました）</source>
        <translation>%s には別のレベルが入っています（開いた後で別のプログラムが変更しました）</translation>
    </message>
    <message>
        <source>保存先のレベル</source>
        <translation>保存先のレベル</translation>
    </message>
    <message>
        <source>保存先のレベルを上書きしますか？</source>
        <translation>保存先のレベルを上書きしますか？</translation>
    </message>
    <message>
        <source>中断されたレベルの並べ替えの記録を信用できないため、別名で残しました。レベルが変わっているかもしれません : %s</source>
        <translation>中断されたレベルの並べ替えの記録を信用できないため、別名で残しました。レベルが変わっているかもしれません : %s</translation>
    </message>
    <message>
        <source>別の Varnolt プログラムが %s を変更しています。終わってからもう一度試してください。</source>
        <translation>別の Varnolt プログラムが %s を変更しています。終わってからもう一度試してください。</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>上書きする</translation>
    </message>
    <message>
        <source>Save to Level…</source>
        <translation>別のレベルに保存…</translation>
    </message>
    <message>
        <source>Level %1 moved to %2 by another program</source>
        <translation>レベル %1 は別のプログラムによって %2 に移されました</translation>
    </message>
</context>
<context>
    <name>WindowTexts</name>
    <message>
        <source>%1.txt[*] — %2</source>
        <translation>%1.txt[*] — %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>ball start</source>
        <translation>ボールの開始位置</translation>
    </message>
    <message>
        <source>goal</source>
        <translation>ゴール</translation>
    </message>
    <message>
        <source>hole %1</source>
        <translation>穴 %1</translation>
    </message>
    <message>
        <source>wall %1</source>
        <translation>壁 %1</translation>
    </message>
    <message>
        <source>%1    %2: %3</source>
        <translation>%1    %2: %3</translation>
    </message>
    <message>
        <source>Playing: goal reached in %1 s</source>
        <translation>プレイ中：%1 秒でゴール</translation>
    </message>
    <message>
        <source>Playing: fell into hole %1 after %2 s</source>
        <translation>プレイ中：%2 秒で穴 %1 に落ちました</translation>
    </message>
    <message>
        <source>Playing: paused at %1 s</source>
        <translation>プレイ中：%1 秒で一時停止</translation>
    </message>
    <message>
        <source>Playing: %1 s</source>
        <translation>プレイ中：%1 秒</translation>
    </message>
</context>
<context>
    <name>varnolt::CCommentDlg</name>
    <message>
        <source>セット</source>
        <translation>セット</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>コメント</translation>
    </message>
</context>
<context>
    <name>varnolt::CCoordinatesDlg</name>
    <message>
        <source>Coordinates</source>
        <translation>座標</translation>
    </message>
    <message>
        <source>&amp;left:</source>
        <translation>左(&amp;L):</translation>
    </message>
    <message>
        <source>&amp;top:</source>
        <translation>上(&amp;T):</translation>
    </message>
    <message>
        <source>&amp;right:</source>
        <translation>右(&amp;R):</translation>
    </message>
    <message>
        <source>&amp;bottom:</source>
        <translation>下(&amp;B):</translation>
    </message>
    <message>
        <source>&amp;x:</source>
        <translation>x(&amp;X):</translation>
    </message>
    <message>
        <source>&amp;y:</source>
        <translation>y(&amp;Y):</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
</context>
<context>
    <name>varnolt::CGridDlg</name>
    <message>
        <source>Grid</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Use Grid</source>
        <translation>Use Grid</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Grid spacing</source>
        <translation>グリッドの間隔</translation>
    </message>
    <message>
        <source>Grid spacing up and down</source>
        <translation>グリッドの間隔の増減</translation>
    </message>
    <message>
        <source>Larger spacing</source>
        <translation>間隔を広く</translation>
    </message>
    <message>
        <source>Smaller spacing</source>
        <translation>間隔を狭く</translation>
    </message>
</context>
<context>
    <name>varnolt::CHelpDlg</name>
    <message>
        <source>Teeterのレベルエディタです。カーソル周りをくるくるなぞるか、方向キーの上下でモード選択、中央ボタンでレベル選択/グリッド調整できます。<byte value="xd"/>
<byte value="xd"/>
アイテムはつかんでドラッグして移動。作成したレベルのデータはImport/Exportで配布可能形式に一まとめにします。<byte value="xd"/>
<byte value="xd"/>
終了する場合はレベル選択で中央ボタン押し、レベル選択ウィンドウでExit Editorを選択。 </source>
        <translation>Teeterのレベルエディタです。カーソル周りをくるくるなぞるか、方向キーの上下でモード選択、中央ボタンでレベル選択/グリッド調整できます。<byte value="xd"/>
<byte value="xd"/>
アイテムはつかんでドラッグして移動。作成したレベルのデータはImport/Exportで配布可能形式に一まとめにします。<byte value="xd"/>
<byte value="xd"/>
終了する場合はレベル選択で中央ボタン押し、レベル選択ウィンドウでExit Editorを選択。 </translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>varnolt::CLevelDlg</name>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Exit Editor</source>
        <translation>Exit Editor</translation>
    </message>
    <message>
        <source>Launch Teeter</source>
        <translation>Launch Teeter</translation>
    </message>
    <message>
        <source>Import Level</source>
        <translation>Import Level</translation>
    </message>
    <message>
        <source>Export Level</source>
        <translation>Export Level</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>レベル一覧</translation>
    </message>
</context>
<context>
    <name>varnolt::ClipboardActions</name>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>Copy &amp;Level</source>
        <translation>レベルをコピー(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>Nothing to copy: pick an item first.</source>
        <translation>コピーするものがありません。先にアイテムを選んでください。</translation>
    </message>
    <message>
        <source>Copied %1</source>
        <translation>%1 をコピーしました</translation>
    </message>
    <message>
        <source>Copied level %1: ball start, goal, %2 walls, %3 holes</source>
        <translation>レベル %1 をコピーしました：ボールの開始位置、ゴール、壁 %2 個、穴 %3 個</translation>
    </message>
    <message>
        <source>Pasted at (%1, %2)</source>
        <translation>(%1, %2) に貼り付けました</translation>
    </message>
    <message>
        <source>Nothing pasted: the clipboard holds no item line such as W 100 200 140 216.</source>
        <translation>貼り付けませんでした：クリップボードに W 100 200 140 216 のようなアイテムの行がありません。</translation>
    </message>
    <message>
        <source>Nothing pasted: the level would hold %1 walls, and it holds at most %2.</source>
        <translation>貼り付けませんでした：壁が %1 個になります。レベルに置ける壁は %2 個までです。</translation>
    </message>
    <message>
        <source>Nothing pasted: the level would hold %1 holes, and it holds at most %2.</source>
        <translation>貼り付けませんでした：穴が %1 個になります。レベルに置ける穴は %2 個までです。</translation>
    </message>
    <message>
        <source>Nothing pasted: moved to the pointer, the items&apos; numbers would not fit.</source>
        <translation>貼り付けませんでした：ポインタの位置に移すと、アイテムの座標が範囲に収まりません。</translation>
    </message>
</context>
<context>
    <name>varnolt::MainMenus</name>
    <message>
        <source>&amp;Level Select</source>
        <translation>レベル選択(&amp;L)</translation>
    </message>
    <message>
        <source>Place &amp;Wall</source>
        <translation>壁設置(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Resize Wall</source>
        <translation>壁サイズ変更(&amp;R)</translation>
    </message>
    <message>
        <source>Place &amp;Hole</source>
        <translation>穴設置(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Delete Item</source>
        <translation>アイテム削除(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Grid Change</source>
        <translation>グリッド変更(&amp;G)</translation>
    </message>
    <message>
        <source>日本語</source>
        <extracomment>The language&apos;s own name, the same in every translation.</extracomment>
        <translation>日本語</translation>
    </message>
    <message>
        <source>English</source>
        <extracomment>The language&apos;s own name, the same in every translation.</extracomment>
        <translation>English</translation>
    </message>
    <message>
        <source>Open Game Directory</source>
        <translation>ゲームのフォルダを開く</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open Game Directory…</source>
        <translation>ゲームのフォルダを開く(&amp;O)…</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Import Pack…</source>
        <translation>パックを取り込む(&amp;I)…</translation>
    </message>
    <message>
        <source>&amp;Export Pack…</source>
        <translation>パックに書き出す(&amp;E)…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>やり直し(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Coordinates…</source>
        <translation>座標(&amp;C)…</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <source>De&amp;select</source>
        <translation>選択解除(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Mode</source>
        <translation>モード(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Level</source>
        <translation>レベル(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Choose Level…</source>
        <translation>レベルを選ぶ(&amp;C)…</translation>
    </message>
    <message>
        <source>&amp;Previous Level</source>
        <translation>前のレベル(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Next Level</source>
        <translation>次のレベル(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Move Level To…</source>
        <translation>レベルを移動(&amp;M)…</translation>
    </message>
    <message>
        <source>&amp;Swap With…</source>
        <translation>入れ替え(&amp;S)…</translation>
    </message>
    <message>
        <source>&amp;Duplicate To…</source>
        <translation>複製(&amp;D)…</translation>
    </message>
    <message>
        <source>C&amp;lear Level</source>
        <translation>レベルを空にする(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Grid…</source>
        <translation>グリッド(&amp;G)…</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>全画面(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>ズーム(&amp;Z)</translation>
    </message>
    <message>
        <source>&amp;Fit (Sharp)</source>
        <translation>合わせる・くっきり(&amp;F)</translation>
    </message>
    <message>
        <source>F&amp;ill (Smooth)</source>
        <translation>広げる・なめらか(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>言語(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>プレイ(&amp;P)</translation>
    </message>
    <message>
        <source>Pl&amp;ay</source>
        <translation>プレイ(&amp;A)</translation>
    </message>
    <message>
        <source>Play From &amp;Pointer</source>
        <translation>ポインタの位置からプレイ(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;How to Use</source>
        <translation>使い方(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About Varnolt</source>
        <translation>Varnolt について(&amp;A)</translation>
    </message>
    <message>
        <source>About Varnolt</source>
        <translation>Varnolt について</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Varnolt %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;A level editor for a tilt-the-phone ball game.&lt;/p&gt;&lt;p&gt;Copyright (c) 2026 the Varnolt developers. Free software under the MIT licence: see the files LICENSE and THIRD-PARTY-NOTICES (installed together as share/doc/varnolt/copyright).&lt;/p&gt;&lt;p&gt;The mode labels are drawn with the font Motoya L Maruberi 3, Copyright 2010-2012 Motoya Co., Ltd., licensed under the Apache License 2.0; in English with DejaVu Sans Bold, under the Bitstream Vera and DejaVu font licence.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Varnolt %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;電話を傾けて遊ぶボールゲームのレベルエディタです。&lt;/p&gt;&lt;p&gt;Copyright (c) 2026 the Varnolt developers. MIT ライセンスのフリーソフトウェアです。ファイル LICENSE と THIRD-PARTY-NOTICES（share/doc/varnolt/copyright にまとめてインストールされます）をご覧ください。&lt;/p&gt;&lt;p&gt;モード表示はフォント「Motoya L Maruberi 3」（Copyright 2010-2012 Motoya Co., Ltd.、Apache License 2.0）で、英語では DejaVu Sans Bold（Bitstream Vera と DejaVu のフォントライセンス）で描いています。&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>varnolt::Page</name>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>上書きする</translation>
    </message>
    <message>
        <source>Save to Level…</source>
        <translation>別のレベルに保存…</translation>
    </message>
    <message>
        <source>Previous mode</source>
        <translation>前のモード</translation>
    </message>
    <message>
        <source>Next mode</source>
        <translation>次のモード</translation>
    </message>
    <message>
        <source>Level dialog</source>
        <translation>レベル選択</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>プレイ</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Import a level file</source>
        <translation>レベルファイルを読み込む</translation>
    </message>
    <message>
        <source>Export the level file</source>
        <translation>レベルファイルを保存</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>メニュー</translation>
    </message>
    <message>
        <source>Paste the text to paste here.</source>
        <translation>貼り付けるテキストをここに貼り付けてください。</translation>
    </message>
    <message>
        <source>Level as held now</source>
        <translation>今の傾きを水平にする</translation>
    </message>
    <message>
        <source>The tilt sensor is not available: tilt with the keys or the pointer.</source>
        <translation>傾きセンサーが使えません。キーかポインタで傾けてください。</translation>
    </message>
    <message>
        <source>This browser keeps no levels for this page: changes last only while it is open.</source>
        <translation>このブラウザにはレベルを保存できません。変更はこのページを開いている間だけ残ります。</translation>
    </message>
    <message>
        <source>The browser could not keep the levels: changes last only while this page is open.</source>
        <translation>ブラウザにレベルを保存できませんでした。変更はこのページを開いている間だけ残ります。</translation>
    </message>
    <message>
        <source>Nothing copied: the browser did not let the page use the clipboard.</source>
        <translation>コピーしませんでした：ブラウザがこのページにクリップボードを使わせませんでした。</translation>
    </message>
</context>
<context>
    <name>varnolt::PlayHint</name>
    <message>
        <source>矢印キー / W A S D：傾ける
Shift を押したまま：小さく傾ける
マウスボタンを押したまま：ポインターの方へ転がす
P：一時停止&#x3000;R：やり直し&#x3000;Esc / F5：編集に戻る</source>
        <translation>矢印キー / W A S D：傾ける
Shift を押したまま：小さく傾ける
マウスボタンを押したまま：ポインターの方へ転がす
P：一時停止&#x3000;R：やり直し&#x3000;Esc / F5：編集に戻る</translation>
    </message>
</context>
<context>
    <name>varnolt::PlaytestOverlay</name>
    <message>
        <source>no runs of this version yet</source>
        <translation>この版の走行はまだありません</translation>
    </message>
    <message>
        <source>hole %1: %2 of %3 runs</source>
        <translation>穴 %1：%3 回中 %2 回</translation>
    </message>
    <message>
        <source>%1 runs, %2 reached the goal</source>
        <translation>%1 回の走行、ゴール %2 回</translation>
    </message>
    <message>
        <source>&amp;Playtests</source>
        <translation>プレイテスト(&amp;P)</translation>
    </message>
    <message>
        <source>Playtests of the &amp;Earlier Version</source>
        <translation>前の版のプレイテスト(&amp;E)</translation>
    </message>
    <message>
        <source>The run was too long to keep</source>
        <translation>長すぎるため、この走行は記録しませんでした</translation>
    </message>
    <message>
        <source>The run could not be recorded in %1</source>
        <translation>走行を %1 に記録できませんでした</translation>
    </message>
</context>
<context>
    <name>varnolt::QtPlatform</name>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
</context>
<context>
    <name>varnolt::ValidationMessages</name>
    <message>
        <source>Please enter an integer.</source>
        <translation>整数を入力してください。</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>%1 から %2 までの整数を入力してください。</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>%1 文字以内で入力してください。</translation>
    </message>
</context>
</TS>
