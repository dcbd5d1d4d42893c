<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LevelFileWatcher</name>
    <message>
        <source>The level file %1 was changed on disk. Reload it and lose your changes?</source>
        <translation>The level file %1 was changed on disk. Reload it and lose your changes?</translation>
    </message>
</context>
<context>
    <name>Varnolt</name>
    <message>
        <source>変更を保存しますか？</source>
        <translation>Do you want to save the changes to this level?</translation>
    </message>
    <message>
        <source>ファイルが開けません : %s</source>
        <translation>The file %s could not be opened.</translation>
    </message>
    <message>
        <source>レベルが大きすぎて保存できません : %s</source>
        <translation>The level is too large to be saved to %s.</translation>
    </message>
    <message>
        <source>レベルのデータを一つのファイルに纏めてコメント付で保存します。コメントを入力してOKを押してください。</source>
        <translation>All 32 levels will be saved together in one file, with a comment. Type the comment and click OK.</translation>
    </message>
    <message>
        <source>レベルデータを取り込みます。現在のLevel 1～32のデータは上書きされます。</source>
        <translation>The levels in this file will be imported, replacing the current levels 1 to 32.</translation>
    </message>
    <message>
        <source>保存先ファイルが開けません</source>
        <translation>The file to save to could not be opened.</translation>
    </message>
    <message>
        <source>ファイルに保存しました</source>
        <translation>The levels have been saved to the file.</translation>
    </message>
    <message>
        <source>レベルデータの読み込みに失敗しました。保存を中止しました : %s</source>
        <translation>A level file could not be read; nothing was saved: %s</translation>
    </message>
    <message>
        <source>ファイルが開けませんでした</source>
        <translation>The file could not be opened.</translation>
    </message>
    <message>
        <source>ファイルの内容が不明です</source>
        <translation>This file is not a level pack the editor can read.</translation>
    </message>
    <message>
        <source>レベルデータの出力に失敗しました。ファイルが開けません。</source>
        <translation>The levels could not be written: a level file could not be opened.</translation>
    </message>
    <message>
        <source>sensor init failure</source>
        <translation>The tilt sensor could not be started.</translation>
    </message>
    <message>
        <source>sensor event init failure</source>
        <translation>The tilt sensor service could not be watched.</translation>
    </message>
    <message>
        <source>gesture init failure</source>
        <translation>The navigation wheel could not be started.</translation>
    </message>
    <message>
        <source>call failed</source>
        <translation>Full screen could not be switched on or off.</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙを選択</source>
        <translation>Choose a File</translation>
    </message>
    <message>
        <source>Data File (*.teeter);;すべてのﾌｧｲﾙ (*.*)</source>
        <translation>Level Packs (*.teeter);;All Files (*)</translation>
    </message>
    <message>
        <source>移動先のレベル</source>
        <translation>Move this level to level:</translation>
    </message>
    <message>
        <source>入れ替えるレベル</source>
        <translation>Swap this level with level:</translation>
    </message>
    <message>
        <source>複製先のレベル</source>
        <translation>Duplicate this level to level:</translation>
    </message>
    <message>
        <source>このレベルを空にしますか？</source>
        <translation>Clear this level? Its file is removed.</translation>
    </message>
    <message>
        <source>複製先のレベルを上書きしますか？</source>
        <translation>The level to duplicate to is not empty. Overwrite it?</translation>
    </message>
    <message>
        <source>中断されたレベルの並べ替えを完了しました : %s</source>
        <translation>An interrupted change of the level order in %s was finished.</translation>
    </message>
    <message>
        <source>中断されたレベルの並べ替えを完了できません : %s</source>
        <translation>An interrupted change of the level order in %s cannot be finished: a level file cannot be written.</translation>
    </message>
    <message>
        <source>%s には別のレベルが入っています（開いた後で別のプログラムが変更しました）</source>
        <translation>%s now holds a different level (changed by another program since you opened it)</translation>
    </message>
    <message>
        <source>保存先のレベル</source>
        <translation>Level to save to</translation>
    </message>
    <message>
        <source>保存先のレベルを上書きしますか？</source>
        <translation>The level to save to is not empty. Overwrite it?</translation>
    </message>
    <message>
        <source>中断されたレベルの並べ替えの記録を信用できないため、別名で残しました。レベルが変わっているかもしれません : %s</source>
        <translation>The journal of an interrupted change of the level order in %s could not be trusted and was set aside under a new name; levels may have changed.</translation>
    </message>
    <message>
        <source>別の Varnolt プログラムが %s を変更しています。終わってからもう一度試してください。</source>
        <translation>Another Varnolt program is changing %s; try again when it has finished.</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>Save to Level…</source>
        <translation>Save to Level…</translation>
    </message>
    <message>
        <source>Level %1 moved to %2 by another program</source>
        <translation>Level %1 moved to %2 by another program</translation>
    </message>
</context>
<context>
    <name>WindowTexts</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>ball start</source>
        <translation>ball start</translation>
    </message>
    <message>
        <source>goal</source>
        <translation>goal</translation>
    </message>
    <message>
        <source>hole %1</source>
        <translation>hole %1</translation>
    </message>
    <message>
        <source>wall %1</source>
        <translation>wall %1</translation>
    </message>
    <message>
        <source>%1    %2: %3</source>
        <translation>%1    %2: %3</translation>
    </message>
    <message>
        <source>%1.txt[*] — %2</source>
        <translation>%1.txt[*] — %2</translation>
    </message>
    <message>
        <source>Playing: goal reached in %1 s</source>
        <translation>Playing: goal reached in %1 s</translation>
    </message>
    <message>
        <source>Playing: fell into hole %1 after %2 s</source>
        <translation>Playing: fell into hole %1 after %2 s</translation>
    </message>
    <message>
        <source>Playing: paused at %1 s</source>
        <translation>Playing: paused at %1 s</translation>
    </message>
    <message>
        <source>Playing: %1 s</source>
        <translation>Playing: %1 s</translation>
    </message>
</context>
<context>
    <name>varnolt::CCommentDlg</name>
    <message>
        <source>セット</source>
        <translation>Level Pack</translation>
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
        <translation>Comment</translation>
    </message>
</context>
<context>
    <name>varnolt::CCoordinatesDlg</name>
    <message>
        <source>Coordinates</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>&amp;left:</source>
        <translation>&amp;left:</translation>
    </message>
    <message>
        <source>&amp;top:</source>
        <translation>&amp;top:</translation>
    </message>
    <message>
        <source>&amp;right:</source>
        <translation>&amp;right:</translation>
    </message>
    <message>
        <source>&amp;bottom:</source>
        <translation>&amp;bottom:</translation>
    </message>
    <message>
        <source>&amp;x:</source>
        <translation>&amp;x:</translation>
    </message>
    <message>
        <source>&amp;y:</source>
        <translation>&amp;y:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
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
        <translation>Grid spacing</translation>
    </message>
    <message>
        <source>Grid spacing up and down</source>
        <translation>Grid spacing up and down</translation>
    </message>
    <message>
        <source>Larger spacing</source>
        <translation>Larger spacing</translation>
    </message>
    <message>
        <source>Smaller spacing</source>
        <translation>Smaller spacing</translation>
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
        <translation>This is a level editor for a tilt-ball game. To change the mode, circle around the navigation wheel (or turn the mouse wheel) or press Up or Down. The center button (Enter) chooses a level or sets the grid.<byte value="xd"/>
<byte value="xd"/>
Drag an item to move it. Export and Import bundle the levels you make into a single file that you can share.<byte value="xd"/>
<byte value="xd"/>
To quit, press the center button in Level Select, then choose Exit Editor in the level window.</translation>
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
        <translation>Levels</translation>
    </message>
</context>
<context>
    <name>varnolt::ClipboardActions</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Copy &amp;Level</source>
        <translation>Copy &amp;Level</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Nothing to copy: pick an item first.</source>
        <translation>Nothing to copy: pick an item first.</translation>
    </message>
    <message>
        <source>Copied %1</source>
        <translation>Copied %1</translation>
    </message>
    <message>
        <source>Copied level %1: ball start, goal, %2 walls, %3 holes</source>
        <translation>Copied level %1: ball start, goal, %2 walls, %3 holes</translation>
    </message>
    <message>
        <source>Pasted at (%1, %2)</source>
        <translation>Pasted at (%1, %2)</translation>
    </message>
    <message>
        <source>Nothing pasted: the clipboard holds no item line such as W 100 200 140 216.</source>
        <translation>Nothing pasted: the clipboard holds no item line such as W 100 200 140 216.</translation>
    </message>
    <message>
        <source>Nothing pasted: the level would hold %1 walls, and it holds at most %2.</source>
        <translation>Nothing pasted: the level would hold %1 walls, and it holds at most %2.</translation>
    </message>
    <message>
        <source>Nothing pasted: the level would hold %1 holes, and it holds at most %2.</source>
        <translation>Nothing pasted: the level would hold %1 holes, and it holds at most %2.</translation>
    </message>
    <message>
        <source>Nothing pasted: moved to the pointer, the items&apos; numbers would not fit.</source>
        <translation>Nothing pasted: moved to the pointer, the items&apos; numbers would not fit.</translation>
    </message>
</context>
<context>
    <name>varnolt::MainMenus</name>
    <message>
        <source>&amp;Level Select</source>
        <translation>&amp;Level Select</translation>
    </message>
    <message>
        <source>Place &amp;Wall</source>
        <translation>Place &amp;Wall</translation>
    </message>
    <message>
        <source>&amp;Resize Wall</source>
        <translation>&amp;Resize Wall</translation>
    </message>
    <message>
        <source>Place &amp;Hole</source>
        <translation>Place &amp;Hole</translation>
    </message>
    <message>
        <source>&amp;Delete Item</source>
        <translation>&amp;Delete Item</translation>
    </message>
    <message>
        <source>&amp;Grid Change</source>
        <translation>&amp;Grid Change</translation>
    </message>
    <message>
        <source>Open Game Directory</source>
        <translation>Open Game Directory</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Open Game Directory…</source>
        <translation>&amp;Open Game Directory…</translation>
    </message>
    <message>
        <source>&amp;Import Pack…</source>
        <translation>&amp;Import Pack…</translation>
    </message>
    <message>
        <source>&amp;Export Pack…</source>
        <translation>&amp;Export Pack…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Coordinates…</source>
        <translation>&amp;Coordinates…</translation>
    </message>
    <message>
        <source>&amp;Mode</source>
        <translation>&amp;Mode</translation>
    </message>
    <message>
        <source>&amp;Level</source>
        <translation>&amp;Level</translation>
    </message>
    <message>
        <source>&amp;Choose Level…</source>
        <translation>&amp;Choose Level…</translation>
    </message>
    <message>
        <source>&amp;Previous Level</source>
        <translation>&amp;Previous Level</translation>
    </message>
    <message>
        <source>&amp;Next Level</source>
        <translation>&amp;Next Level</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Grid…</source>
        <translation>&amp;Grid…</translation>
    </message>
    <message>
        <source>&amp;Full Screen</source>
        <translation>&amp;Full Screen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;How to Use</source>
        <translation>&amp;How to Use</translation>
    </message>
    <message>
        <source>&amp;About Varnolt</source>
        <translation>&amp;About Varnolt</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>About Varnolt</source>
        <translation>About Varnolt</translation>
    </message>
    <message>
        <source>&amp;Move Level To…</source>
        <translation>&amp;Move Level To…</translation>
    </message>
    <message>
        <source>&amp;Swap With…</source>
        <translation>&amp;Swap With…</translation>
    </message>
    <message>
        <source>&amp;Duplicate To…</source>
        <translation>&amp;Duplicate To…</translation>
    </message>
    <message>
        <source>C&amp;lear Level</source>
        <translation>C&amp;lear Level</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>Play From &amp;Pointer</source>
        <translation>Play From &amp;Pointer</translation>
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
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Varnolt %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;A level editor for a tilt-the-phone ball game.&lt;/p&gt;&lt;p&gt;Copyright (c) 2026 the Varnolt developers. Free software under the MIT licence: see the files LICENSE and THIRD-PARTY-NOTICES (installed together as share/doc/varnolt/copyright).&lt;/p&gt;&lt;p&gt;The mode labels are drawn with the font Motoya L Maruberi 3, Copyright 2010-2012 Motoya Co., Ltd., licensed under the Apache License 2.0; in English with DejaVu Sans Bold, under the Bitstream Vera and DejaVu font licence.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Varnolt %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;A level editor for a tilt-the-phone ball game.&lt;/p&gt;&lt;p&gt;Copyright (c) 2026 the Varnolt developers. Free software under the MIT licence: see the files LICENSE and THIRD-PARTY-NOTICES (installed together as share/doc/varnolt/copyright).&lt;/p&gt;&lt;p&gt;The mode labels are drawn with the font Motoya L Maruberi 3, Copyright 2010-2012 Motoya Co., Ltd., licensed under the Apache License 2.0; in English with DejaVu Sans Bold, under the Bitstream Vera and DejaVu font licence.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>De&amp;select</source>
        <translation>De&amp;select</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>&amp;Fit (Sharp)</source>
        <translation>&amp;Fit (Sharp)</translation>
    </message>
    <message>
        <source>F&amp;ill (Smooth)</source>
        <translation>F&amp;ill (Smooth)</translation>
    </message>
    <message>
        <source>Pl&amp;ay</source>
        <translation>Pl&amp;ay</translation>
    </message>
</context>
<context>
    <name>varnolt::Page</name>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>Save to Level…</source>
        <translation>Save to Level…</translation>
    </message>
    <message>
        <source>Previous mode</source>
        <translation>Previous mode</translation>
    </message>
    <message>
        <source>Next mode</source>
        <translation>Next mode</translation>
    </message>
    <message>
        <source>Level dialog</source>
        <translation>Level dialog</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Import a level file</source>
        <translation>Import a level file</translation>
    </message>
    <message>
        <source>Export the level file</source>
        <translation>Export the level file</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Paste the text to paste here.</source>
        <translation>Paste the text to paste here.</translation>
    </message>
    <message>
        <source>Level as held now</source>
        <translation>Level as held now</translation>
    </message>
    <message>
        <source>The tilt sensor is not available: tilt with the keys or the pointer.</source>
        <translation>The tilt sensor is not available: tilt with the keys or the pointer.</translation>
    </message>
    <message>
        <source>This browser keeps no levels for this page: changes last only while it is open.</source>
        <translation>This browser keeps no levels for this page: changes last only while it is open.</translation>
    </message>
    <message>
        <source>The browser could not keep the levels: changes last only while this page is open.</source>
        <translation>The browser could not keep the levels: changes last only while this page is open.</translation>
    </message>
    <message>
        <source>Nothing copied: the browser did not let the page use the clipboard.</source>
        <translation>Nothing copied: the browser did not let the page use the clipboard.</translation>
    </message>
</context>
<context>
    <name>varnolt::PlayHint</name>
    <message>
        <source>矢印キー / W A S D：傾ける
Shift を押したまま：小さく傾ける
マウスボタンを押したまま：ポインターの方へ転がす
P：一時停止&#x3000;R：やり直し&#x3000;Esc / F5：編集に戻る</source>
        <translation>Arrow keys or W A S D: tilt the board
Shift held: tilt it a little
Mouse button held: roll toward the pointer
P: pause   R: restart   Esc or F5: back to editing</translation>
    </message>
</context>
<context>
    <name>varnolt::PlaytestOverlay</name>
    <message>
        <source>no runs of this version yet</source>
        <translation>no runs of this version yet</translation>
    </message>
    <message>
        <source>hole %1: %2 of %3 runs</source>
        <translation>hole %1: %2 of %3 runs</translation>
    </message>
    <message>
        <source>%1 runs, %2 reached the goal</source>
        <translation>%1 runs, %2 reached the goal</translation>
    </message>
    <message>
        <source>&amp;Playtests</source>
        <translation>&amp;Playtests</translation>
    </message>
    <message>
        <source>Playtests of the &amp;Earlier Version</source>
        <translation>Playtests of the &amp;Earlier Version</translation>
    </message>
    <message>
        <source>The run was too long to keep</source>
        <translation>The run was too long to keep</translation>
    </message>
    <message>
        <source>The run could not be recorded in %1</source>
        <translation>The run could not be recorded in %1</translation>
    </message>
</context>
<context>
    <name>varnolt::QtPlatform</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>varnolt::ValidationMessages</name>
    <message>
        <source>Please enter an integer.</source>
        <translation>Please enter an integer.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Please enter an integer between %1 and %2.</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>Please enter no more than %1 characters.</translation>
    </message>
</context>
</TS>
