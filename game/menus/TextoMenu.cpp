/*
 * Fits menu texts to the chosen text size and to their boxes. on_start walks the tree below this
 * object once and records each text with its authored size and enclosing button; on_update then
 * refits the visible ones whose inputs changed. Texts added to the tree later are not picked up.
 */
#include "game/menus/TextoMenu.h"

#include <algorithm>

#include "game/settings/AlmacenAjustes.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace horda;

namespace {
// What a text keeps free of its rectangle's width (the rounded corners of a button).
constexpr float kMargen = 0.92f;
}  // namespace

void TextoMenu::recordar(SceneObject& o, RectTransform* boton) {
    // The nearest Button above a text, or on its own object, is the one that limits its height.
    if (o.get_component<Button>()) boton = o.get_component<RectTransform>();
    if (Text* t = o.get_component<Text>()) {
        Letra l;
        l.text = t;
        l.rect = o.get_component<RectTransform>();
        l.boton = boton;
        l.size = t->font_size;
        letras_.push_back(std::move(l));
    }
    for (const auto& c : o.children()) recordar(*c, boton);
}

void TextoMenu::on_start() {
    for (const auto& c : object().children()) recordar(*c, nullptr);
}

void TextoMenu::on_update() {
    const AlmacenAjustes& almacen = AlmacenAjustes::of(world());
    const float escala = almacen.ajustes().tamano_texto_menu;
    for (Letra& l : letras_) {
        const Text* t = l.text.get();
        const RectTransform* rt = l.rect.get();
        if (!t || !rt || !t->object().active_in_hierarchy()) continue;
        // Measuring is skipped while the settings version, the text and the box size are those of
        // the last fit.
        if (l.version == almacen.version() && l.ajustado == t->text && l.rect_ajustado == rt->size())
            continue;
        ajustar(l, escala);
        l.version = almacen.version();
    }
}

void TextoMenu::ajustar(Letra& l, float escala) const {
    Text& t = *l.text;
    const Vec2 caja = l.rect->size();
    l.ajustado = t.text;
    l.rect_ajustado = caja;
    // Starts from the recorded size, not the current font_size, so repeated fits do not shrink the
    // text further.
    float size = l.size * escala;
    if (!(size > 0)) return;
    const Vec2 medida = measure_text(t.text, size);
    if (caja.x > 1 && medida.x > kMargen * caja.x) size *= kMargen * caja.x / medida.x;
    if (const RectTransform* b = l.boton.get()) {
        const float alto = std::min(caja.y, b->size().y);
        // The height after the width fit. Size 40 measuring 200 by 50 in a box 100 wide becomes
        // 18.4, so the height is 23; a limit of 20 then brings the size to 16.
        const float alto_texto = medida.y * size / (l.size * escala);
        if (alto > 1 && alto_texto > alto) size *= alto / alto_texto;
    }
    t.font_size = size;
}

void TextoMenu::register_type(Registry& r) { r.component<TextoMenu>("TextoMenu"); }
