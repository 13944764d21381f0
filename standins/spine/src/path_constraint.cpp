/*
 * Lays a row of bones along the path attachment of a slot. `update` works out the distance from
 * each bone to the next, `compute_world_positions` turns these into points and directions on the
 * path, and `update` then moves, scales and turns the bones' world matrices by the two mixes. The
 * two share `spaces` and `positions`, and the other vectors are working memory that is refilled as
 * needed. The world transforms of the bones and of the path's slot must be up to date beforehand.
 */
#include <algorithm>

#include "kit_fault.h"
#include "pose_math.h"
#include "spine/skeleton.h"

namespace spine {
namespace {

constexpr float epsilon = 0.00001f;

// Which part of the path `world` holds
constexpr int no_curve = -1;
// Negative, so that it cannot equal the index of a curve.
constexpr int before_start = -2;
constexpr int after_end = -3;

// A point and a direction on the straight line that carries the path on past its start, or past its end.
void add_before(float p, const float* points, float* out) {
    // Expects the first point of the path and then its control point. `p` is negative here, which
    // leads away from the curve: from (0, 0) with the control point at (10, 0), -5 gives (-5, 0).
    const float x1 = points[0], y1 = points[1], r = std::atan2(points[3] - y1, points[2] - x1);
    out[0] = x1 + p * std::cos(r);
    out[1] = y1 + p * std::sin(r);
    out[2] = r;
}

void add_after(float p, const float* points, float* out) {
    // Expects the last control point and then the last point of the path; `p` is the distance
    // beyond it.
    const float x1 = points[2], y1 = points[3], r = std::atan2(y1 - points[1], x1 - points[0]);
    out[0] = x1 + p * std::cos(r);
    out[1] = y1 + p * std::sin(r);
    out[2] = r;
}

// The point at `p` of a cubic Bézier curve, and its direction where `tangents` asks for it.
void add_curve(float p, float x1, float y1, float cx1, float cy1, float cx2, float cy2, float x2, float y2,
               float* out, bool tangents) {
    // A part of length 0 makes `part_at` divide 0 by 0. The NaN is caught here and gives the start
    // of the curve, so that it does not spread into the bones.
    if (p < epsilon || std::isnan(p)) {
        out[0] = x1;
        out[1] = y1;
        out[2] = std::atan2(cy1 - y1, cx1 - x1);
        return;
    }
    const float tt = p * p, ttt = tt * p, u = 1 - p, uu = u * u, uuu = uu * u;
    const float ut = u * p, ut3 = ut * 3, uut3 = u * ut3, utt3 = ut3 * p;
    const float x = x1 * uuu + cx1 * uut3 + cx2 * utt3 + x2 * ttt;
    const float y = y1 * uuu + cy1 * uut3 + cy2 * utt3 + y2 * ttt;
    out[0] = x;
    out[1] = y;
    if (!tangents) return;
    // So near the start the two points subtracted below almost coincide, so the direction of the
    // first handle is used.
    if (p < 0.001f) {
        out[2] = std::atan2(cy1 - y1, cx1 - x1);
    } else {
        // The point of the quadratic curve through the first three control points lies on the
        // tangent at `p`, so the line from it to the curve's point has the direction wanted.
        out[2] = std::atan2(y - (y1 * uu + cy1 * ut * 2 + cy2 * tt), x - (x1 * uu + cx1 * ut * 2 + cx2 * tt));
    }
}

// The first entry of `ends` (lengths up to the end of each part) that is not below `p`, and `p` as a share
// of that part. A file whose lengths never reach `p` gives the last part, where the kit reads on past them.
std::size_t part_at(const float* ends, std::size_t count, float& p, std::size_t from) {
    // The search goes forward from `from` and does not go back. With ends at 100 and 250, a `p` of
    // 175 gives part 1 and a share of 0.5.
    std::size_t part = from;
    while (part + 1 < count && p > ends[part]) ++part;
    // The answer is not used: where the build does not stop, the share comes out above 1.
    kit_fault(p > ends[part], "a path whose lengths never reach a position");
    const float start = part == 0 ? 0 : ends[part - 1];
    p = part == 0 ? p / ends[0] : (p - start) / (ends[part] - start);
    return part;
}

}  // namespace

PathConstraint::PathConstraint(const PathConstraintData& data, Skeleton& skeleton)
    : data(data), target(&skeleton.slots[data.target]) {
    // Keeps addresses, so the skeleton's bones and slots must stay where they are.
    for (const std::size_t bone : data.bones) bones.push_back(&skeleton.bones[bone]);
    setToSetupPose();
}

// The mixes, position and spacing are copied, so a pose can change them without touching the
// shared data.
void PathConstraint::setToSetupPose() {
    position = data.position;
    spacing = data.spacing;
    rotate_mix = data.rotate_mix;
    translate_mix = data.translate_mix;
}

void PathConstraint::update() {
    auto* const path = dynamic_cast<PathAttachment*>(target->getAttachment());
    // The slot may show nothing or another kind of attachment at the moment; then the bones stay
    // as they are.
    if (!path) return;
    const bool translate = translate_mix > 0, rotate = rotate_mix > 0;
    if (!translate && !rotate) return;

    const bool percent_spacing = data.spacing_mode == SpacingMode::percent;
    const bool tangents = data.rotate_mode == RotateMode::tangent;
    const bool scale = data.rotate_mode == RotateMode::chain_scale;
    const std::size_t bone_count = bones.size();
    // In the chain modes the last bone also needs a point to aim at, hence one more than there are
    // bones. For tangents one point a bone is enough.
    const std::size_t spaces_count = tangents ? bone_count : bone_count + 1;
    spaces.assign(spaces_count, 0);
    if (scale) lengths.assign(bone_count, 0);

    // The distance along the path from each bone to the next.
    if (scale || !percent_spacing) {
        const bool length_spacing = data.spacing_mode == SpacingMode::length;
        for (std::size_t i = 0; i + 1 < spaces_count;) {
            const Bone& bone = *bones[i];
            const float setup_length = bone.data.length;
            // Keeps the division by `setup_length` below from meeting 0. The space of 0 also tells
            // the later steps to take the direction from the curve.
            if (setup_length < epsilon) {
                if (scale) lengths[i] = 0;
                spaces[++i] = 0;
                continue;
            }
            const float x = setup_length * bone.a, y = setup_length * bone.c;
            const float length = std::sqrt(x * x + y * y);
            if (scale) lengths[i] = length;
            // Here the space is still a share of the path; `compute_world_positions` multiplies it
            // by the path's length.
            if (percent_spacing) {
                spaces[++i] = spacing;
            } else {
                // Scales the space as the bone is scaled in the world. For a setup length of 50, a
                // world length of 100 and a spacing of 10, length spacing gives 120 and the other
                // mode 20.
                spaces[++i] = (length_spacing ? setup_length + spacing : spacing) * length / setup_length;
            }
        }
    } else {
        for (std::size_t i = 1; i < spaces_count; ++i) spaces[i] = spacing;
    }

    compute_world_positions(*path, spaces_count, tangents, data.position_mode == PositionMode::percent,
                            percent_spacing);
    float bone_x = positions[0], bone_y = positions[1], offset_rotation = data.offset_rotation;
    bool tip;
    if (offset_rotation == 0) {
        // Just a plain chain without an offset follows its own tips. With scaling, the bones are
        // made to reach the next point instead.
        tip = data.rotate_mode == RotateMode::chain;
    } else {
        tip = false;
        const Bone& p = target->getBone();
        // Converts to radians, and turns the offset the other way where the path's bone is
        // mirrored.
        offset_rotation *= p.a * p.d - p.b * p.c > 0 ? radians_per_degree_f : -radians_per_degree_f;
    }
    // `p` is the index of the point after the bone's own, so `p - 1` holds the direction at the
    // bone's own point.
    for (std::size_t i = 0, p = 3; i < bone_count; ++i, p += 3) {
        Bone& bone = *bones[i];
        bone.world_x += (bone_x - bone.world_x) * translate_mix;
        bone.world_y += (bone_y - bone.world_y) * translate_mix;
        const float x = positions[p], y = positions[p + 1], dx = x - bone_x, dy = y - bone_y;
        if (scale && lengths[i] != 0) {
            // Scales the x axis so that the bone spans the gap: a length of 50 and points 75 apart
            // give 1.5 at full mix. The rotation mix governs this too.
            const float s = (std::sqrt(dx * dx + dy * dy) / lengths[i] - 1) * rotate_mix + 1;
            bone.a *= s;
            bone.c *= s;
        }
        bone_x = x;
        bone_y = y;
        if (rotate) {
            const float a = bone.a, b = bone.b, c = bone.c, d = bone.d;
            float r;
            if (tangents) {
                r = positions[p - 1];
            } else if (spaces[i + 1] == 0) {
                // The two points coincide, so the line between them has no direction.
                // `compute_world_positions` has stored the curve's direction for a space of 0.
                r = positions[p + 2];
            } else {
                r = std::atan2(dy, dx);
            }
            r -= std::atan2(c, a);
            if (tip) {
                // A chain's bones keep their lengths: the next starts where this one's tip now lies.
                const float cosine = std::cos(r), sine = std::sin(r);
                const float length = bone.data.length;
                // `bone_x` is already the next point on the path. At full mix this moves it to the
                // bone's turned tip, at a lower mix part of the way.
                bone_x += (length * (cosine * a - sine * c) - dx) * rotate_mix;
                bone_y += (length * (sine * a + cosine * c) - dy) * rotate_mix;
            } else {
                r += offset_rotation;
            }
            // Wrapped before mixing, so that a partial mix turns the short way.
            r = wrapped_radians(r) * rotate_mix;
            const float cosine = std::cos(r), sine = std::sin(r);
            bone.a = cosine * a - sine * c;
            bone.b = cosine * b - sine * d;
            bone.c = sine * a + cosine * c;
            bone.d = sine * b + cosine * d;
        }
        // The world matrix was changed directly, so the applied local values no longer match it
        // and have to be worked out again before use.
        bone.applied_valid = false;
    }
}

// Fills `positions` with x, y and direction for each space along the path, and one more at the start.
void PathConstraint::compute_world_positions(PathAttachment& path, std::size_t spaces_count, bool tangents,
                                             bool percent_position, bool percent_spacing) {
    float place = position;
    // The two extra floats are for tangent mode, where `update` reads x and y one point past the
    // last. Three bones give a size of 11, and indices 9 and 10 are read.
    positions.assign(spaces_count * 3 + 2, 0);
    const bool closed = path.closed;
    std::size_t vertices_length = path.getWorldVerticesLength();
    // Lengths here count floats: six for each point with its two control points.
    std::size_t curve_count = vertices_length / 6;
    int previous_curve = no_curve;

    if (!path.constant_speed) {
        // The editor's lengths, with positions shared out evenly along each curve's parameter.
        const std::vector<float>& ends = path.lengths;
        // Makes this the index of the last curve, not their number. Three points have the curves 0
        // and 1 when open, and 0 to 2 when closed.
        curve_count -= closed ? 1 : 2;
        // The lengths run up to the end of each curve, so the last one is that of the whole path.
        const float path_length = ends[curve_count];
        if (percent_position) place *= path_length;
        if (percent_spacing) {
            for (std::size_t i = 1; i < spaces_count; ++i) spaces[i] *= path_length;
        }
        world.assign(8, 0);
        for (std::size_t i = 0, o = 0, curve = 0; i < spaces_count; ++i, o += 3) {
            const float space = spaces[i];
            place += space;
            // Wrapping changes this copy, while `place` goes on adding up.
            float p = place;
            if (closed) {
                p = std::fmod(p, path_length);
                // `fmod` keeps the sign. On a path of length 100, 230 becomes 30 and -30 becomes
                // 70.
                if (p < 0) p += path_length;
                // Wrapping may lead back to an earlier curve, so the search starts over.
                curve = 0;
            } else if (p < 0) {
                if (previous_curve != before_start) {
                    previous_curve = before_start;
                    path.computeWorldVertices(*target, 2, 4, world.data(), 0, 2);
                }
                add_before(p, world.data(), &positions[o]);
                continue;
            } else if (p > path_length) {
                if (previous_curve != after_end) {
                    previous_curve = after_end;
                    path.computeWorldVertices(*target, vertices_length - 6, 4, world.data(), 0, 2);
                }
                add_after(p - path_length, world.data(), &positions[o]);
                continue;
            }

            curve = part_at(ends.data(), curve_count + 1, p, curve);
            // `world` still holds the curve's points if the last position was on the same one.
            if (static_cast<int>(curve) != previous_curve) {
                previous_curve = static_cast<int>(curve);
                if (closed && curve == curve_count) {
                    // The closing curve runs from the last point and its leaving handle to the
                    // first point's arriving handle and the first point, which are at opposite
                    // ends of the vertices.
                    path.computeWorldVertices(*target, vertices_length - 4, 4, world.data(), 0, 2);
                    path.computeWorldVertices(*target, 0, 4, world.data(), 4, 2);
                } else {
                    // Skips the control point that comes before the curve's first point.
                    path.computeWorldVertices(*target, curve * 6 + 2, 8, world.data(), 0, 2);
                }
            }
            add_curve(p, world[0], world[1], world[2], world[3], world[4], world[5], world[6], world[7],
                      &positions[o], tangents || (i > 0 && space == 0));
        }
        return;
    }

    // Constant speed: the curves are measured here, in world coordinates, and walked by length.
    if (closed) {
        // Leaves out the first control point, moves it to the end and repeats the first point
        // after it. Three points take 20 floats: six for each of three curves, and two for the
        // closing point.
        vertices_length += 2;
        world.assign(vertices_length, 0);
        path.computeWorldVertices(*target, 2, vertices_length - 4, world.data(), 0, 2);
        path.computeWorldVertices(*target, 0, 2, world.data(), vertices_length - 4, 2);
        world[vertices_length - 2] = world[0];
        world[vertices_length - 1] = world[1];
    } else {
        --curve_count;
        // An open path has no use for its first and last control points. Three points leave 14
        // floats for two curves.
        vertices_length -= 4;
        world.assign(vertices_length, 0);
        path.computeWorldVertices(*target, 2, vertices_length, world.data(), 0, 2);
    }

    curves.assign(curve_count, 0);
    float path_length = 0;
    float x1 = world[0], y1 = world[1], cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0, x2 = 0, y2 = 0;
    float tmpx, tmpy, dddfx, dddfy, ddfx, ddfy, dfx, dfy;
    for (std::size_t i = 0, w = 2; i < curve_count; ++i, w += 6) {
        cx1 = world[w];
        cy1 = world[w + 1];
        cx2 = world[w + 2];
        cy2 = world[w + 3];
        x2 = world[w + 4];
        y2 = world[w + 5];
        // Four steps of forward differencing.
        tmpx = (x1 - cx1 * 2 + cx2) * 0.1875f;
        tmpy = (y1 - cy1 * 2 + cy2) * 0.1875f;
        // With a step of 1/4 the factors are 3/4 for the first order, 3/16 for the second and 6/64
        // for the third.
        dddfx = ((cx1 - cx2) * 3 - x1 + x2) * 0.09375f;
        dddfy = ((cy1 - cy2) * 3 - y1 + y2) * 0.09375f;
        ddfx = tmpx * 2 + dddfx;
        ddfy = tmpy * 2 + dddfy;
        dfx = (cx1 - x1) * 0.75f + tmpx + dddfx * 0.16666667f;
        dfy = (cy1 - y1) * 0.75f + tmpy + dddfy * 0.16666667f;
        path_length += std::sqrt(dfx * dfx + dfy * dfy);
        dfx += ddfx;
        dfy += ddfy;
        ddfx += dddfx;
        ddfy += dddfy;
        path_length += std::sqrt(dfx * dfx + dfy * dfy);
        dfx += ddfx;
        dfy += ddfy;
        path_length += std::sqrt(dfx * dfx + dfy * dfy);
        // The last step adds the third difference straight in, as `ddfx` is not needed again.
        dfx += ddfx + dddfx;
        dfy += ddfy + dddfy;
        path_length += std::sqrt(dfx * dfx + dfy * dfy);
        // Running totals, in the form that `part_at` expects.
        curves[i] = path_length;
        x1 = x2;
        y1 = y2;
    }
    if (percent_position) {
        place *= path_length;
    } else {
        // The position is given in the file's lengths and is brought to the measured ones. With
        // 200 in the file and 400 measured, 50 becomes 100.
        place *= path_length / path.lengths[curve_count - 1];
    }
    if (percent_spacing) {
        for (std::size_t i = 1; i < spaces_count; ++i) spaces[i] *= path_length;
    }

    segments.assign(10, 0);
    float curve_length = 0;
    for (std::size_t i = 0, o = 0, curve = 0, segment = 0; i < spaces_count; ++i, o += 3) {
        const float space = spaces[i];
        place += space;
        float p = place;
        if (closed) {
            p = std::fmod(p, path_length);
            if (p < 0) p += path_length;
            curve = 0;
        } else if (p < 0) {
            add_before(p, world.data(), &positions[o]);
            continue;
        } else if (p > path_length) {
            // The last four floats are the last control point and the end of the path.
            add_after(p - path_length, world.data() + vertices_length - 4, &positions[o]);
            continue;
        }

        // From here `p` is a share of this curve's length.
        curve = part_at(curves.data(), curve_count, p, curve);
        if (static_cast<int>(curve) != previous_curve) {
            // Ten steps along the curve, for its length piece by piece.
            previous_curve = static_cast<int>(curve);
            const std::size_t ii = curve * 6;
            x1 = world[ii];
            y1 = world[ii + 1];
            cx1 = world[ii + 2];
            cy1 = world[ii + 3];
            cx2 = world[ii + 4];
            cy2 = world[ii + 5];
            x2 = world[ii + 6];
            y2 = world[ii + 7];
            tmpx = (x1 - cx1 * 2 + cx2) * 0.03f;
            tmpy = (y1 - cy1 * 2 + cy2) * 0.03f;
            // The same differences as above, with a step of 1/10: the factors are 0.3, 0.03 and
            // 0.006.
            dddfx = ((cx1 - cx2) * 3 - x1 + x2) * 0.006f;
            dddfy = ((cy1 - cy2) * 3 - y1 + y2) * 0.006f;
            ddfx = tmpx * 2 + dddfx;
            ddfy = tmpy * 2 + dddfy;
            dfx = (cx1 - x1) * 0.3f + tmpx + dddfx * 0.16666667f;
            dfy = (cy1 - y1) * 0.3f + tmpy + dddfy * 0.16666667f;
            curve_length = std::sqrt(dfx * dfx + dfy * dfy);
            segments[0] = curve_length;
            for (std::size_t step = 1; step < 8; ++step) {
                dfx += ddfx;
                dfy += ddfy;
                ddfx += dddfx;
                ddfy += dddfy;
                curve_length += std::sqrt(dfx * dfx + dfy * dfy);
                segments[step] = curve_length;
            }
            dfx += ddfx;
            dfy += ddfy;
            curve_length += std::sqrt(dfx * dfx + dfy * dfy);
            segments[8] = curve_length;
            dfx += ddfx + dddfx;
            dfy += ddfy + dddfy;
            curve_length += std::sqrt(dfx * dfx + dfy * dfy);
            segments[9] = curve_length;
            // The old index belongs to another curve, so the search through the pieces starts at
            // the first.
            segment = 0;
        }

        // Back to a length, measured by these ten pieces, so that it can be looked up among them.
        p *= curve_length;
        segment = part_at(segments.data(), segments.size(), p, segment);
        // The pieces are tenths of the curve's parameter. Halfway through piece 3 gives 3.5, and
        // so a parameter of 0.35.
        p += static_cast<float>(segment);
        add_curve(p * 0.1f, x1, y1, cx1, cy1, cx2, cy2, x2, y2, &positions[o],
                  tangents || (i > 0 && space == 0));
    }
}

}  // namespace spine
