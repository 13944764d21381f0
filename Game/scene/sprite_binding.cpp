/*
 * Binds sprites to scripts, including their tree, their bitmap with its source rectangle, and
 * video playback. Tree changes go through functions that update the native links and the script
 * objects together. Initialising and disposing both begin by taking the sprite out of its parent's
 * Array. A video's frame becomes the sprite's bitmap through the same setter that scripts use, and
 * its sound is started by evaluating a line of script.
 */
#include "scene/sprite_binding.h"

#include "host/runtime/rect.h"
#include "host/runtime/resource_file.h"
#include "host/runtime/string_literal.h"
#include "host/runtime/text_encoding.h"
#include "scene/video_reader.h"

namespace lvx {
namespace {

// The tree is kept twice: natively, for drawing, and in the hidden "parent" and "children", which keep its
// sprites alive. Scripts can change the Array, so nothing is assumed about its elements.

Sprite& live_drawable(VALUE object) {
    // Other drawables pass too, though the error names the sprite class. The type is checked
    // before the disposed state.
    if (!is_drawable(object)) throw_conversion_error(object, sprite_class);
    return Object<Sprite>{object}.live();
}

// A parent that was never initialised has no Array yet.
VALUE children_of(Object<Sprite> parent) {
    if (parent.hidden("children") == Qnil) parent.keep("children", ruby_api.rb_ary_new());
    return parent.hidden("children");
}

// Makes a new Array, so that a script that is walking the old one is not disturbed.
void forget_child(Object<Sprite> parent, Object<Sprite> child) {
    // Changes the hidden variables alone; the native link is left to the callers.
    const VALUE old_children = children_of(parent);
    const VALUE children = ruby_api.rb_ary_new();
    for (int i = 0; i < rarray_len(old_children); ++i) {
        const VALUE element = rarray_ptr(old_children)[i];
        // Compared by identity, so elements that a script put in are carried over, whatever they
        // are.
        if (element != child.value) ruby_api.rb_ary_push(children, element);
    }
    parent.keep("children", children);
    child.keep("parent", Qnil);
}

void leave_parent(Object<Sprite> self) {
    // Goes by the native parent, so it has to run while that link still stands; both callers
    // therefore run it first.
    if (self->parent()) forget_child({self.hidden("parent")}, self);
}

void sprite_add_child(Live<Sprite> self, VALUE object) {
    Sprite& child = live_drawable(object);
    // A cycle would leave the tree without a root to compose it from.
    if (self->descends_from(child)) throw RgssError("can't add a sprite to itself or to its descendant");
    // A child that already has a parent, this one or another, stays where it is, without an error.
    if (child.parent()) return;
    Object<Sprite>{object}.keep("parent", self.value);
    ruby_api.rb_ary_push(children_of(self), object);
    // The native link comes last: the Ruby calls before it can raise, and the tree would then hold
    // a child that no Array keeps alive.
    self->add_child(child);
}

void sprite_remove_child(Live<Sprite> self, VALUE object) {
    // An object that is not a child of this sprite is ignored, once it has passed the checks for
    // type and disposal.
    if (!self->remove_child(live_drawable(object))) return;
    const VALUE children = children_of(self);
    for (int i = 0; i < rarray_len(children); ++i) {
        const VALUE sibling = rarray_ptr(children)[i];
        // Raises for a disposed drawable in the Array; elements of other kinds are passed over.
        if (is_drawable(sibling)) Object<Sprite>{sibling}.live();
    }
    forget_child(self, {object});
}

// The source rectangle becomes a new Rect; one that a script still holds no longer counts.
void sprite_set_bitmap(Live<Sprite> self, NilOr<Bitmap> bitmap) {
    const Object<RectData> rect = new_rect();
    self.keep("bitmap", bitmap.value);
    self.keep("srcrect", rect.value);
    // The Rect object and the sprite share one record, so changes that a script makes to the Rect
    // reach the sprite.
    self->src_rect = rect.share();
    self->set_bitmap(bitmap.share());
}

void sprite_initialize(Object<Sprite> self, std::optional<NilOr<Viewport>> viewport) {
    leave_parent(self);
    init_drawable(self, viewport);
    // Going through the setter with no bitmap also gives the sprite a Rect of its own.
    sprite_set_bitmap({self}, {});
    keep_color_and_tone(self);
    self.keep("parent", Qnil);
    // A repeated `initialize` starts without children, and leaves the old Array as it is for a
    // script that still holds it.
    self.keep("children", ruby_api.rb_ary_new());
}

void sprite_dispose(Object<Sprite> self) {
    leave_parent(self);
    self->dispose();
}

void sprite_flash(Sprite& self, NilOr<ColorValue> color, int frames) {
    // For nil, the flash starts with a default `Color`.
    self.flash.start(color.get() ? color.get()->record() : Color{}, frames);
}

// Copies the values into the record that the sprite's Rect shares: a Rect fetched since the last
// bitmap change shows them, while the argument stays independent.
VALUE sprite_set_src_rect(Live<Sprite> self, RectData rect) {
    *self->src_rect = rect;
    return self.hidden("srcrect");
}

void sprite_set_wave_amp(Sprite& self, int amplitude) {
    self.wave_amp = amplitude;
    // Only a length of zero is filled in: an amplitude of 5 on a new length of 0 makes it 180,
    // while a length of 90 stays. Setting the amplitude back to 0 does not undo it.
    if (amplitude != 0 && self.wave_length == 0) self.wave_length = 180;
}

std::string make_me_play_script(const std::wstring& path) {
    // The path goes in as a literal rather than as raw text, so that a quote in it does not end
    // the string early.
    return "Audio.me_play(" + string_literal(utf16_to_utf8(path)) + ", 100, 100)";
}

void sprite_start_video(Live<Sprite> self, std::string_view name) {
    const Object<Bitmap> frame = new_bitmap();
    const VideoReader& video = open_video(*self, resource_path(name));
    // The text is made now, so that `video` is no longer needed once the bitmap is set and scripts
    // have run.
    const VALUE sound_script = video.wav_path.empty() ? Qnil : to_script(make_me_play_script(video.wav_path));
    frame->create_texture(video.frame_width(), video.frame_height());
    // Through the setter, so that scripts find the frame under `bitmap`, with a new source
    // rectangle to go with it.
    sprite_set_bitmap(self, {frame.value});
    // The sound is started before the picture. A video without a sound file skips this step.
    if (sound_script != Qnil) evaluate(sound_script);
    // A game's own `Audio.me_play` may have disposed the sprite.
    if (self->video) self->video->play();
}

bool sprite_video_playing(const Sprite& self) { return self.video && self.video->playing(); }

template <int (Movie::*Side)() const>
int sprite_video_side(const Sprite& self) {
    // Zero without a video, and also when there is one that is not playing.
    return sprite_video_playing(self) ? (*self.video.*Side)() : 0;
}

}  // namespace

void define_sprite_class() {
    const auto sprite = define_drawable<Sprite>();
    sprite.chaining_method<sprite_initialize>("initialize");
    sprite.method<sprite_dispose>("dispose");
    sprite.method<sprite_flash>("flash");
    sprite.method<&Sprite::update>("update");
    sprite.method<&Sprite::width>("width");
    sprite.method<&Sprite::height>("height");
    sprite.hidden_getter<"bitmap", When::always>("bitmap");
    sprite.setter<sprite_set_bitmap>("bitmap");
    // The hidden variable is spelt "srcrect", unlike the method; the setters must keep to that
    // spelling.
    sprite.hidden_getter<"srcrect", When::always>("src_rect");
    sprite.setter<sprite_set_src_rect>("src_rect");
    sprite.property<&Sprite::mirror>("mirror");
    sprite.property<&Sprite::x>("x");
    sprite.property<&Sprite::y>("y");
    sprite.property<&Sprite::ox>("ox");
    sprite.property<&Sprite::oy>("oy");
    sprite.property<&Sprite::zoom_x>("zoom_x");
    sprite.property<&Sprite::zoom_y>("zoom_y");
    sprite.property<&Sprite::angle>("angle");
    sprite.property<&Sprite::shear_x>("shear_x");
    sprite.property<&Sprite::shear_y>("shear_y");
    sprite.getter<&Sprite::wave_amp>("wave_amp");
    // Not a plain property, which would leave a wave length of zero as it is.
    sprite.setter<sprite_set_wave_amp>("wave_amp");
    sprite.property<&Sprite::wave_length>("wave_length");
    sprite.property<&Sprite::wave_speed>("wave_speed");
    sprite.property<&Sprite::wave_phase>("wave_phase");
    sprite.property<&Sprite::bush_depth>("bush_depth");
    sprite.property<&Sprite::bush_opacity, Opacity>("bush_opacity");
    sprite.property<&Sprite::opacity, Opacity>("opacity");
    sprite.property<&Sprite::blend_type>("blend_type");
    declare_color_and_tone<When::always>(sprite);
    declare_effect_methods(sprite);
    sprite.method<sprite_start_video>("start_video");
    sprite.method<sprite_video_playing>("video_playing?");
    sprite.method<sprite_video_side<&Movie::frame_width>>("video_width");
    sprite.method<sprite_video_side<&Movie::frame_height>>("video_height");
    sprite.chaining_method<sprite_add_child>("add_child");
    sprite.chaining_method<sprite_remove_child>("remove_child");
    // Both read the script side of the tree, and still answer after `dispose`, when the parent has
    // been cleared.
    sprite.hidden_getter<"parent", When::always>("parent");
    sprite.hidden_getter<"children", When::always>("children");
}

}  // namespace lvx
