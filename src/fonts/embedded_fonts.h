// The program's two UI fonts (Cantarell Regular and Bold), registered with Qt's font database.
#pragma once

#include <QString>

namespace brask {

// Registers both fonts with the application font database the first time it is called (later calls do
// nothing) and returns the family name they share. Needs a QGuiApplication.
QString register_embedded_fonts();

} // namespace brask
