// SPDX-License-Identifier: Zlib
// Text: zrFont over GLUT's bitmap and stroke fonts, and the font registry
// with its current font, which the zruText* functions draw and measure with.
#include "zruInternal.h"

#include <GL/glut.h>
// After GLUT's own header: the bitmap and stroke heights of freeglut.
#include <GL/freeglut_ext.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

zrFont* zrutFontList[50] = {};
char zrutFontNames[50][128] = {};
int zrutCurrentFont = -1;

namespace {

constexpr int slotCount = static_cast<int>(sizeof zrutFontList / sizeof zrutFontList[0]);

// The function the application called, named in diagnostics: a registry
// function while it draws or measures through a zrFont, else the zrFont's own.
const char* caller = nullptr;

// The slots whose font the registry made (zruTextLoadFont), and so deletes.
bool madeHere[slotCount] = {};

// GLUT's fonts by the names zrFont takes.
enum class Face {
    fixed8x13,
    fixed9x15,
    helvetica10,
    helvetica12,
    helvetica18,
    times10,
    times24,
    roman,
    monoRoman
};
struct NamedFace {
    const char* name;
    Face face;
};
const NamedFace faces[] = {
    {"8x13", Face::fixed8x13},          {"9x15", Face::fixed9x15},
    {"helvetica10", Face::helvetica10}, {"helvetica12", Face::helvetica12},
    {"helvetica18", Face::helvetica18}, {"times10", Face::times10},
    {"times24", Face::times24},         {"roman", Face::roman},
    {"monoRoman", Face::monoRoman},
};

// GLUT names its fonts by addresses (or small numbers on Windows, where the
// roman stroke font is 0, a null pointer): asked
// when needed, never stored in a table that static initialisation fills.
void* glutHandle(Face face)
{
    switch (face) {
    case Face::fixed8x13: return GLUT_BITMAP_8_BY_13;
    case Face::fixed9x15: return GLUT_BITMAP_9_BY_15;
    case Face::helvetica10: return GLUT_BITMAP_HELVETICA_10;
    case Face::helvetica12: return GLUT_BITMAP_HELVETICA_12;
    case Face::helvetica18: return GLUT_BITMAP_HELVETICA_18;
    case Face::times10: return GLUT_BITMAP_TIMES_ROMAN_10;
    case Face::times24: return GLUT_BITMAP_TIMES_ROMAN_24;
    case Face::roman: return GLUT_STROKE_ROMAN;
    default: return GLUT_STROKE_MONO_ROMAN;
    }
}

void report(const char* where, const char* what)
{
    char message[400];
    std::snprintf(message, sizeof message, "%s: %s", where, what);
    zruDebug(2, message);
}

// The code point of the UTF-8 sequence at text, which advances past it; -1
// for a malformed, overlong or surrogate sequence or one beyond U+10FFFF.
long nextCodePoint(const unsigned char*& text)
{
    const unsigned char lead = *text++;
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    long code = 0;
    long least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, code = lead & 0x07, least = 0x10000;
    } else {
        return -1;
    }
    for (int i = 0; i < extra; ++i) {
        if ((*text & 0xC0) != 0x80) {
            return -1; // also stops at the terminating zero
        }
        code = (code << 6) | (*text++ & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return -1;
    }
    return code;
}

// Text as the bytes GLUT's fonts index (ISO 8859-1; stroke fonts stop at
// 127): what a font has no glyph for, control characters included, becomes
// '?'. False, with a diagnostic naming `where`, for text that cannot be
// drawn: none, empty, longer than ZRU_TEXT_MAX_BYTES, or not UTF-8.
bool toFontBytes(const char* where, const char* text, bool stroke,
                 unsigned char (&out)[ZRU_TEXT_MAX_BYTES + 1])
{
    if (text == nullptr) {
        report(where, "no text (a null pointer)");
        return false;
    }
    const std::size_t length = std::strlen(text);
    if (length == 0) {
        report(where, "empty text");
        return false;
    }
    if (length > ZRU_TEXT_MAX_BYTES) {
        char what[80];
        std::snprintf(what, sizeof what, "text of %zu bytes, longer than %d", length, ZRU_TEXT_MAX_BYTES);
        report(where, what);
        return false;
    }
    const long highest = stroke ? 126 : 255;
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    std::size_t used = 0;
    while (*in != 0) {
        const long code = nextCodePoint(in);
        if (code < 0) {
            report(where, "text that is not valid UTF-8");
            return false;
        }
        const bool drawable = code >= 32 && code <= highest && (code < 127 || code >= 160);
        out[used++] = static_cast<unsigned char>(drawable ? code : '?');
    }
    out[used] = 0;
    return true;
}

zrFont* currentFont(const char* where)
{
    zrFont* font =
        zrutCurrentFont >= 0 && zrutCurrentFont < slotCount ? zrutFontList[zrutCurrentFont] : nullptr;
    if (font == nullptr) {
        report(where, "no current font (zruTextLoadFont makes one)");
    }
    return font;
}

bool isSlot(const char* where, int slot)
{
    if (slot < 0 || slot >= slotCount) {
        char what[80];
        std::snprintf(what, sizeof what, "slot %d lies outside 0 to %d", slot, slotCount - 1);
        report(where, what);
        return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// zrFont

zrFont::zrFont(const char* name)
    : glutFont(nullptr), usable(false), stroke(false), scale(1.0f), lineHeight(0), fontName{}
{
    if (name == nullptr || std::strlen(name) >= sizeof fontName) {
        report("zrFont", name == nullptr ? "no font name" : "a font name longer than 127 bytes");
        return;
    }
    // A name, and for a stroke font an optional line height in pixels after a space.
    const char* space = std::strchr(name, ' ');
    const std::size_t nameLength =
        space != nullptr ? static_cast<std::size_t>(space - name) : std::strlen(name);
    const NamedFace* found = nullptr;
    for (const NamedFace& entry : faces) {
        if (std::strlen(entry.name) == nameLength && std::strncmp(entry.name, name, nameLength) == 0) {
            found = &entry;
        }
    }
    char what[320];
    if (found == nullptr) {
        char known[160] = "";
        for (const NamedFace& entry : faces) {
            std::strncat(known, entry.name, sizeof known - std::strlen(known) - 1);
            if (&entry != &faces[std::size(faces) - 1]) {
                std::strncat(known, ", ", sizeof known - std::strlen(known) - 1);
            }
        }
        std::snprintf(what, sizeof what, "GLUT has no font \"%s\" (%s)", name, known);
        report("zrFont", what);
        return;
    }
    void* handle = glutHandle(found->face);
    const bool isStroke = found->face == Face::roman || found->face == Face::monoRoman;
    const float glyphHeight =
        isStroke ? glutStrokeHeight(handle) : static_cast<float>(glutBitmapHeight(handle));
    int pixels = static_cast<int>(std::lround(glyphHeight));
    if (space != nullptr) {
        char* end = nullptr;
        const long asked = std::strtol(space + 1, &end, 10);
        if (!isStroke || end == space + 1 || *end != '\0' || asked < 1 || asked > ZRU_TEXT_MAX_HEIGHT) {
            std::snprintf(what, sizeof what,
                          "\"%s\": only a stroke font (roman, monoRoman) takes a size, from 1 to %d pixels",
                          name, ZRU_TEXT_MAX_HEIGHT);
            report("zrFont", what);
            return;
        }
        pixels = static_cast<int>(asked);
    }
    if (glyphHeight <= 0.0f) {
        std::snprintf(what, sizeof what, "GLUT reports no height for \"%s\"", name);
        report("zrFont", what);
        return;
    }
    glutFont = handle;
    usable = true;
    stroke = isStroke;
    scale = static_cast<float>(pixels) / glyphHeight;
    lineHeight = pixels;
    std::snprintf(fontName, sizeof fontName, "%s", name);
}

bool zrFont::isValid() const
{
    return usable;
}

const char* zrFont::name() const
{
    return fontName;
}

int zrFont::height() const
{
    return lineHeight;
}

int zrFont::width(const char* text) const
{
    unsigned char bytes[ZRU_TEXT_MAX_BYTES + 1];
    if (!isValid() || !toFontBytes(caller != nullptr ? caller : "zrFont::width", text, stroke, bytes)) {
        return 0;
    }
    if (stroke) {
        return static_cast<int>(std::lround(static_cast<float>(glutStrokeLength(glutFont, bytes)) * scale));
    }
    return glutBitmapLength(glutFont, bytes);
}

void zrFont::draw(float x, float y, const char* text) const
{
    unsigned char bytes[ZRU_TEXT_MAX_BYTES + 1];
    const char* where = caller != nullptr ? caller : "zrFont::draw";
    if (!isValid()) {
        report(where, "an unusable font");
        return;
    }
    if (!toFontBytes(where, text, stroke, bytes) || zruWindowWidth <= 0 || zruWindowHeight <= 0) {
        return; // a window without pixels shows nothing
    }
    // Text lies on top of the picture in the current colour: no lighting,
    // depth test or texture while it is drawn, in window pixels whatever
    // matrices are current; all of it is put back afterwards.
    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean texture = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, zruWindowWidth, 0.0, zruWindowHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    if (stroke) {
        glTranslatef(x, y, 0.0f);
        glScalef(scale, scale, 1.0f);
        for (const unsigned char* c = bytes; *c != 0; ++c) {
            glutStrokeCharacter(glutFont, *c);
        }
    } else {
        // The window's corner is always a valid raster position; a move
        // from there reaches text that starts left of or below the window.
        glRasterPos2i(0, 0);
        glBitmap(0, 0, 0.0f, 0.0f, x, y, nullptr);
        for (const unsigned char* c = bytes; *c != 0; ++c) {
            glutBitmapCharacter(glutFont, *c);
        }
    }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    if (texture) {
        glEnable(GL_TEXTURE_2D);
    }
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    }
    if (lighting) {
        glEnable(GL_LIGHTING);
    }
}

// ---------------------------------------------------------------------------
// The registry

void zruTextInit(void)
{
    // Fonts the registry made are its own to delete; others are only forgotten.
    for (int slot = 0; slot < slotCount; ++slot) {
        if (madeHere[slot]) {
            delete zrutFontList[slot];
            madeHere[slot] = false;
        }
        zrutFontList[slot] = nullptr;
        zrutFontNames[slot][0] = '\0';
    }
    zrutCurrentFont = -1;
    zruTextInited = true;
}

void zruTextLoadFont(int slot, const char* name)
{
    if (!isSlot("zruTextLoadFont", slot)) {
        return;
    }
    auto* font = new zrFont(name);
    if (!font->isValid()) {
        delete font; // zrFont said why
        return;
    }
    if (madeHere[slot]) {
        delete zrutFontList[slot];
    }
    zrutFontList[slot] = font;
    madeHere[slot] = true;
    std::snprintf(zrutFontNames[slot], sizeof zrutFontNames[slot], "%s", font->name());
    zrutCurrentFont = slot;
}

void zruTextUseFont(int slot)
{
    if (!isSlot("zruTextUseFont", slot)) {
        return;
    }
    if (zrutFontList[slot] == nullptr) {
        char what[80];
        std::snprintf(what, sizeof what, "slot %d holds no font", slot);
        report("zruTextUseFont", what);
        return;
    }
    zrutCurrentFont = slot;
}

void zruTextDraw(float x, float y, const char* text)
{
    if (const zrFont* font = currentFont("zruTextDraw")) {
        caller = "zruTextDraw";
        font->draw(x, y, text);
        caller = nullptr;
    }
}

int zruTextWidth(const char* text)
{
    const zrFont* font = currentFont("zruTextWidth");
    if (font == nullptr) {
        return 0;
    }
    caller = "zruTextWidth";
    const int width = font->width(text);
    caller = nullptr;
    return width;
}

int zruTextHeight(void)
{
    const zrFont* font = currentFont("zruTextHeight");
    return font != nullptr ? font->height() : 0;
}
