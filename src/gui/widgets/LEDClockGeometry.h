#pragma once

// Where the LED clock's dots go in a W x H picture: twelve hour marks on a circle of
// radius R = min(W, H) / 2 - 10, an inner ring of second dots (radius R - D) lit from the
// top clockwise up to the current second, a two-dot colon and four slanted seven-segment
// digits of the 24-hour time (cell width r, cell height s, dot diameter D). Each dot is
// given by the top-left corner of its D x D box. Plain values; any thread.

#include <QPoint>
#include <QVector>

struct TLEDClockGeometry {
    int R = 0; // radius of the hour marks
    int r = 0; // digit cell width
    int s = 0; // digit cell height
    int D = 0; // dot diameter
    int SecondRadius = 0;
};

TLEDClockGeometry LEDClockGeometry(int iWidth, int iHeight);

// Bits: 1 top, 2 upper left, 4 upper right, 8 middle, 16 lower left, 32 lower right,
// 64 bottom.
int LEDDigitSegments(int iDigit);

struct TLEDClockDots {
    QVector<QPoint> HourMarks;
    QVector<QPoint> Seconds; // iSecond + 1 dots
    QVector<QPoint> Colon;
    QVector<QPoint> Digits;
};

TLEDClockDots LEDClockDots(int iWidth, int iHeight, int iHour, int iMinute, int iSecond);
