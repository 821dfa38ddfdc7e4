// Flat faces of map props that lie in one plane, face the same way and overlap
// fight for the same pixels: stripes that crawl as the view turns. None of the
// shipped maps may have any; the few cases first show what the search finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/bonus/BonusMapReader.h"
#include "game/data/GameContent.h"
#include "game/data/MapData.h"
#include "tests/content/ContentTestSupport.h"

namespace {

using engine::PrimitiveType;
using engine::Quaternion;
using engine::Vector3;
using game::MapData;

// Closer than this along the normal counts as one plane; a shared strip narrower
// than kSliver is an edge, not an overlap.
constexpr float kFlush = 0.002f;
constexpr float kSliver = 0.001f;
constexpr float kPi = 3.14159265f;

// One flat polygon in map space. The corners run round the rim in order, the normal has length 1,
// and offset is the distance of the plane from the origin along that normal. Two faces lie in one
// plane and look the same way when both normal and offset agree.
struct Face {
    std::string where;
    std::vector<Vector3> corners;
    Vector3 normal;
    float offset = 0.0f;
};

// The flat faces of a primitive mesh in its own space, with their outward normals.
std::vector<std::pair<std::vector<Vector3>, Vector3>> LocalFaces(PrimitiveType shape) {
    std::vector<std::pair<std::vector<Vector3>, Vector3>> out;
    // A round cap becomes a polygon of 24 corners, 15 degrees apart, at radius 0.5. It lies just
    // inside the true circle: the middle of an edge is about 0.496 from the centre.
    auto disc = [&out](float y, float up) {
        std::vector<Vector3> rim;
        for (int j = 0; j < 24; ++j)
            rim.push_back({0.5f * std::cos(j * kPi / 12.0f), y, 0.5f * std::sin(j * kPi / 12.0f)});
        out.push_back({rim, {0.0f, up, 0.0f}});
    };
    switch (shape) {
        case PrimitiveType::Cube:
            for (int axis = 0; axis < 3; ++axis)
                for (const float sign : {1.0f, -1.0f}) {
                    std::vector<Vector3> quad;
                    // The four sign pairs go round the square, because Overlap takes neighbouring
                    // corners as edges. Which way round does not matter, as the normal is set
                    // separately.
                    for (const auto& [a, b] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                        float p[3];
                        // The remainder picks the other two axes. For axis 1 and sign 1 the first
                        // corner gets y = 0.5, z = -0.5 and x = -0.5.
                        p[axis] = 0.5f * sign;
                        p[(axis + 1) % 3] = 0.5f * a;
                        p[(axis + 2) % 3] = 0.5f * b;
                        quad.push_back({p[0], p[1], p[2]});
                    }
                    float n[3] = {0.0f, 0.0f, 0.0f};
                    n[axis] = sign;
                    out.push_back({quad, {n[0], n[1], n[2]}});
                }
            break;
        // The caps sit at y = 1 and y = -1, so an unscaled cylinder is 2 high, unlike the cube
        // with its height of 1.
        case PrimitiveType::Cylinder:
            disc(1.0f, 1.0f);
            disc(-1.0f, -1.0f);
            break;
        case PrimitiveType::Cone:
            disc(-0.5f, -1.0f);
            break;
        case PrimitiveType::Plane:
            out.push_back({{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, Vector3::up()});
            break;
        case PrimitiveType::Quad:
            out.push_back({{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, Vector3::back()});
            break;
        // Any new shape with a flat side needs a case of its own above, or its faces are silently
        // left out of the search.
        default:
            break;  // round all over: nothing flat
    }
    return out;
}

// Everything is brought into map space here, which lets faces of different props be compared with
// each other.
std::vector<Face> FacesOf(const std::vector<MapData::Prop>& props) {
    std::vector<Face> faces;
    for (const MapData::Prop& prop : props) {
        const Quaternion outer = Quaternion::Euler(prop.rotation);
        for (std::size_t k = 0; k < prop.parts.size(); ++k) {
            const MapData::Part& part = prop.parts[k];
            const Quaternion inner = Quaternion::Euler(part.rotation);
            const Vector3& s = part.scale;
            for (const auto& [local, n] : LocalFaces(part.shape)) {
                Face f;
                f.where = prop.name + " part " + std::to_string(k);
                // The order is fixed: scale, turn and move within the prop, then turn and move
                // with the prop.
                for (const Vector3& c : local)
                    f.corners.push_back(prop.position +
                                        outer * (part.position + inner * Vector3(c.x * s.x, c.y * s.y, c.z * s.z)));
                // Normals are divided by the scale, not multiplied, so that they stay at right
                // angles to a stretched face. No scale component may be zero. A cube's top with y
                // scale 0.5 gives (0, 2, 0), which normalizing brings back to length 1.
                f.normal = (outer * (inner * Vector3(n.x / s.x, n.y / s.y, n.z / s.z))).normalized();
                f.offset = Vector3::Dot(f.normal, f.corners.front());
                faces.push_back(std::move(f));
            }
        }
    }
    return faces;
}

// Two convex faces in one plane share more than a sliver (no separating axis).
bool Overlap(const Face& a, const Face& b) {
    const Vector3 n = a.normal;
    // The cross product shrinks to nothing when the helper axis runs along the normal, so a normal
    // close to the x axis uses up instead of right.
    const Vector3 t = Vector3::Cross(n, std::abs(n.x) < 0.9f ? Vector3::right() : Vector3::up()).normalized();
    const Vector3 u = Vector3::Cross(n, t);
    auto flat = [&](const Face& f) {
        std::vector<std::pair<float, float>> out;
        for (const Vector3& c : f.corners) out.emplace_back(Vector3::Dot(c, t), Vector3::Dot(c, u));
        return out;
    };
    const auto pa = flat(a), pb = flat(b);
    for (const auto* poly : {&pa, &pb})
        for (std::size_t i = 0; i < poly->size(); ++i) {
            const auto [x0, y0] = (*poly)[i];
            const auto [x1, y1] = (*poly)[(i + 1) % poly->size()];
            // This is the edge turned by a right angle, the direction along which the two outlines
            // are compared.
            float ax = y0 - y1, ay = x1 - x0;
            const float len = std::hypot(ax, ay);
            // Two corners in the same place give no direction, and dividing by their distance
            // would spoil the ranges.
            if (len < 1e-6f) continue;
            ax /= len;
            ay /= len;
            auto range = [&](const std::vector<std::pair<float, float>>& p) {
                float lo = 1e30f, hi = -1e30f;
                for (const auto& [x, y] : p) {
                    lo = std::min(lo, x * ax + y * ay);
                    hi = std::max(hi, x * ax + y * ay);
                }
                return std::pair{lo, hi};
            };
            const auto [alo, ahi] = range(pa);
            const auto [blo, bhi] = range(pb);
            // The difference is the length both ranges share, negative when there is a gap. Walls
            // covering -1 to 1 and 1 to 3 share 0 and count as apart; with the second at 0.5 to
            // 2.5 they share 0.5.
            if (std::min(ahi, bhi) - std::max(alo, blo) <= kSliver) return false;
        }
    return true;
}

// "A part i / B part j" for every flush pair.
std::vector<std::string> FlushFaces(const std::vector<MapData::Prop>& props) {
    std::vector<Face> faces = FacesOf(props);
    // With the faces sorted by offset, the inner loop can stop at the first one more than kFlush
    // away instead of trying every pair.
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.offset < b.offset; });
    std::vector<std::string> found;
    for (std::size_t i = 0; i < faces.size(); ++i)
        for (std::size_t j = i + 1; j < faces.size() && faces[j].offset - faces[i].offset <= kFlush; ++j) {
            const Face& a = faces[i];
            const Face& b = faces[j];
            // Faces of one part are not compared. The limit of 0.9999 allows about 0.8 degrees
            // between the normals, and faces that look at each other give -1 and drop out.
            if (a.where == b.where || Vector3::Dot(a.normal, b.normal) < 0.9999f) continue;
            // Two parts are listed once for each plane they share. The "turned the same" case
            // gives three entries: the tops at y = 2 and both ends along z.
            if (Overlap(a, b)) found.push_back(a.where + " / " + b.where);
        }
    return found;
}

// The cube has sides of 1, so scale is the full size and position the centre. Centre 0.3 with
// height 0.6 reaches from 0 to 0.6.
MapData::Part Box(const Vector3& position, const Vector3& scale, const Vector3& rotation = {}) {
    MapData::Part p;
    p.shape = PrimitiveType::Cube;
    p.position = position;
    p.scale = scale;
    p.rotation = rotation;
    return p;
}

struct FlushCase {
    const char* name;
    std::vector<MapData::Part> parts;
    bool flush;
};

TEST(MapFacesContent, FindsFacesThatShareAPlaneAndOverlap) {
    MapData::Part disc;
    disc.shape = PrimitiveType::Cylinder;
    disc.position = {0.0f, 0.004f, 0.0f};
    // Half the height is 1 times 0.004, so the disc reaches from y = 0 to 0.008, level with the
    // top of the slab it is paired with.
    disc.scale = {3.0f, 0.004f, 3.0f};
    // For the trough, the wood ends at 0.6. Water centred at 0.58 with height 0.04 also ends at
    // 0.6, while at 0.57 it ends 0.01 lower, five times kFlush.
    const std::vector<FlushCase> cases = {
        // The old trough: its water's top level with the wood's.
        {"water level with the rim",
         {Box({0, 0.3f, 0}, {2.2f, 0.6f, 0.7f}), Box({0, 0.58f, 0}, {2.0f, 0.04f, 0.5f})},
         true},
        {"water below the rim",
         {Box({0, 0.3f, 0}, {2.2f, 0.6f, 0.7f}), Box({0, 0.57f, 0}, {2.0f, 0.04f, 0.5f})},
         false},
        {"water standing proud",
         {Box({0, 0.3f, 0}, {2.2f, 0.6f, 0.7f}), Box({0, 0.61f, 0}, {2.0f, 0.04f, 0.5f})},
         false},
        // Two equal walls side by side meet along an edge only.
        {"walls end to end", {Box({0, 1, 0}, {2, 2, 0.2f}), Box({2, 1, 0}, {2, 2, 0.2f})}, false},
        {"walls overlapping in line", {Box({0, 1, 0}, {2, 2, 0.2f}), Box({1.5f, 1, 0}, {2, 2, 0.2f})}, true},
        // A box on a box: the faces that touch face each other.
        {"crate on a crate", {Box({0, 0.5f, 0}, {1, 1, 1}), Box({0, 1.5f, 0}, {1, 1, 1})}, false},
        {"turned the same", {Box({0, 1, 0}, {2, 2, 2}, {0, 30, 0}), Box({0, 1.5f, 0}, {1, 1, 2}, {0, 30, 0})}, true},
        {"disc on a slab's top", {Box({0, 0.004f, 0}, {2, 0.008f, 2}), disc}, true},
    };
    for (const FlushCase& c : cases) {
        MapData::Prop prop;
        prop.name = "Prop";
        // The prop stands away from the origin and is turned, so the answers must also survive the
        // rounding of the full transform.
        prop.position = {3.0f, 0.0f, 7.0f};
        prop.rotation = {0.0f, 40.0f, 0.0f};
        prop.parts = c.parts;
        EXPECT_EQ(!FlushFaces({prop}).empty(), c.flush) << c.name;
    }
}

TEST(MapFacesContent, NoMapHasFlushFaces) {
    const game::GameContent content = game::GameContent::Load(content_test::kContent);
    // Without any maps the loop below would pass having checked nothing.
    ASSERT_FALSE(content.maps.empty());
    for (const auto& map : content.maps) {
        const std::vector<std::string> found = FlushFaces(map->props);
        EXPECT_TRUE(found.empty()) << map->name << ": " << found.size() << " flush pairs, first "
                                   << (found.empty() ? "" : found.front());
    }
    // The bonus range comes through a reader of its own, so the loop over content.maps does not
    // stand in for it.
    const game::BonusMapData range = game::BonusMapReader::Load(content_test::kContent, "ShootingRange");
    const std::vector<std::string> found = FlushFaces(range.props);
    EXPECT_TRUE(found.empty()) << "ShootingRange: " << found.size() << " flush pairs, first "
                               << (found.empty() ? "" : found.front());
}

}  // namespace
