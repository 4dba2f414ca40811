// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The hours picture painted with QPainter alone: the heat map, the bands,
// the totals and every text. The hours window paints its picture with it,
// and the report command writes it as a PNG or an SVG without any widget.

#include "GraphPicture.h"
#include "views/HoursPaint.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

class QPainter;

// The picture's size in pixels.
QSize HoursAreaPixels();

// Paints the whole picture, of the size given in pixels.
void PaintHoursPicture(QPainter& painter, const HoursInput& input, const QSize& pixels);

// The picture as drawn, scale times the pixels each way.
QImage HoursPictureImage(const HoursInput& input, int scale);

// The picture (without a marked cell) as a PNG of scale times the pixels each
// way, or an SVG. Empty when it cannot be made.
QByteArray HoursPictureBytes(const HoursInput& input, GraphPictureForm form, int scale);
