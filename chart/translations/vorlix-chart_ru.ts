<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>ChartExport</name>
    <message>
        <source>Cannot write %1</source>
        <translation>Не удаётся записать %1</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Не удаётся записать %1: %2</translation>
    </message>
    <message>
        <source>The whole chart is too large for a PNG picture; export it as SVG or export the visible part</source>
        <translation>Весь график слишком велик для рисунка PNG; экспортируйте его в SVG или экспортируйте видимую часть</translation>
    </message>
    <message>
        <source>The chart has %1 columns; the picture shows the last %2</source>
        <translation>В графике столбцов: %1; на рисунке последние %2</translation>
    </message>
</context>
<context>
    <name>vorlix::chart::ChartView</name>
    <message>
        <source>Open a quotes file (Ctrl+O) or drop one here</source>
        <translation>Откройте файл котировок (Ctrl+O) или перетащите его сюда</translation>
    </message>
    <message>
        <source>%1 has no columns with these settings</source>
        <translation>В %1 нет столбцов при этих настройках</translation>
    </message>
    <message>
        <source>Box %1 | %2</source>
        <translation>Клетка %1 | %2</translation>
    </message>
</context>
<context>
    <name>vorlix::chart::ChartWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Открыть...</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Недавние файлы</translation>
    </message>
    <message>
        <source>Export Visible as &amp;PNG...</source>
        <translation>Экспорт видимой части в &amp;PNG...</translation>
    </message>
    <message>
        <source>Export Visible as &amp;SVG...</source>
        <translation>Экспорт видимой части в &amp;SVG...</translation>
    </message>
    <message>
        <source>Export Whole Chart as P&amp;NG...</source>
        <translation>Экспорт всего графика в P&amp;NG...</translation>
    </message>
    <message>
        <source>Export Whole Chart as S&amp;VG...</source>
        <translation>Экспорт всего графика в S&amp;VG...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Copy Picture</source>
        <translation>&amp;Копировать рисунок</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Signals</source>
        <translation>&amp;Сигналы</translation>
    </message>
    <message>
        <source>&amp;Trend Lines</source>
        <translation>&amp;Линии тренда</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Увеличить</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>У&amp;меньшить</translation>
    </message>
    <message>
        <source>&amp;Fit</source>
        <translation>&amp;Весь график</translation>
    </message>
    <message>
        <source>Open Quotes</source>
        <translation>Открыть котировки</translation>
    </message>
    <message>
        <source>Quotes (*.csv *.txt *.prn *.gz);;All files (*)</source>
        <translation>Котировки (*.csv *.txt *.prn *.gz);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Computing %1...</source>
        <translation>Расчёт %1...</translation>
    </message>
    <message>
        <source>These settings cannot be used: %1</source>
        <translation>Эти настройки нельзя применить: %1</translation>
    </message>
    <message>
        <source>%1 cannot be charted: %2</source>
        <translation>По %1 не удаётся построить график: %2</translation>
    </message>
    <message>
        <source>%1 - vorlix-chart</source>
        <translation>%1 - vorlix-chart</translation>
    </message>
    <message>
        <source>There is no chart to export yet.</source>
        <translation>Графика для экспорта пока нет.</translation>
    </message>
    <message>
        <source>SVG pictures (*.svg)</source>
        <translation>Рисунки SVG (*.svg)</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Рисунки PNG (*.png)</translation>
    </message>
    <message>
        <source>Export Chart</source>
        <translation>Экспорт графика</translation>
    </message>
    <message>
        <source>Written %1</source>
        <translation>Записан %1</translation>
    </message>
    <message>
        <source>The picture is on the clipboard</source>
        <translation>Рисунок в буфере обмена</translation>
    </message>
    <message>
        <source>vorlix-chart</source>
        <translation>vorlix-chart</translation>
    </message>
</context>
<context>
    <name>vorlix::chart::SettingsBar</name>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>&amp;Method</source>
        <translation>&amp;Метод</translation>
    </message>
    <message>
        <source>&amp;Scale</source>
        <translation>&amp;Шкала</translation>
    </message>
    <message>
        <source>&amp;Box</source>
        <translation>&amp;Клетка</translation>
    </message>
    <message>
        <source>from the cell</source>
        <translation>по ячейке</translation>
    </message>
    <message>
        <source>&amp;Reversal</source>
        <translation>&amp;Разворот</translation>
    </message>
    <message>
        <source>&amp;From</source>
        <translation>&amp;С</translation>
    </message>
    <message>
        <source>YYYY-MM-DD</source>
        <translation>ГГГГ-ММ-ДД</translation>
    </message>
    <message>
        <source>&amp;To</source>
        <translation>П&amp;о</translation>
    </message>
</context>
</TS>
