// Metafile pictures (".wmf", ".emf") drawn into an image with QPainter, and the one reader of
// picture files that the graph windows' background pictures use: a metafile through our own
// reader, every other format through Qt's image readers.
//
//   std::string why;
//   QImage map = ReadPictureFile("site.emf", &why);   // null when unreadable; why says what failed
#pragma once

#include <string>

#include <QImage>

struct TKMetafilePicture;

// The picture drawn on white at its own size.
QImage PaintMetafilePicture(const TKMetafilePicture& Picture);
// A picture file of any format Qt reads, or a metafile; a null image (and the reason) when the
// file cannot be read or decoded.
QImage ReadPictureFile(const std::string& FileName, std::string* Error = nullptr);
