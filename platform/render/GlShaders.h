#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace horda::shaders {

// Colour spaces. Colours in level data and in textures of colour are sRGB, as painted;
// vertex colours of models are linear (glTF's rule). Lighting runs in linear space; each
// lit or unlit 3D fragment is encoded to sRGB once, as it is written (the render-scale
// picture and the screen hold sRGB). A glow (emissive, given as seen) joins a lit surface's
// light before the tone mapping (kToneMap) and is added to an unlit one as seen; the fog is
// blended as it is seen, as the levels' fog distances were tuned. The curve is the 2.2 power (sRGB's usual
// stand-in), so a colour lit by the ambient alone looks as the level data paints it, its darkest shades
// included (sRGB's linear toe would crush them).
inline constexpr const char* kColorSpace = R"(
vec3 to_linear(vec3 c) { return pow(max(c, 0.0), vec3(2.2)); }
vec3 to_srgb(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)); }
)";

// Lit meshes, instanced: per instance a model matrix, a normal matrix, colour and
// emissive colour (both sRGB). One directional light, ambient, up to 16 point/spot lights, fog.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec3 i_normal0;
layout(location = 8) in vec3 i_normal1;
layout(location = 9) in vec3 i_normal2;
layout(location = 10) in vec4 i_color;
layout(location = 11) in vec3 i_emissive;
layout(location = 12) in vec4 a_color;
uniform mat4 u_view_projection;
)";

// What the mesh vertex shaders hand the mesh fragment shader.
inline constexpr const char* kMeshVaryings = R"(
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_emissive;
)";

inline constexpr const char* kMeshVertexBody = R"(
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
    v_uv = a_uv;
    v_color = vec4(to_linear(i_color.rgb), i_color.a) * a_color;
    v_emissive = i_emissive;
    gl_Position = u_view_projection * world;
}
)";

// Skinned meshes, instanced: up to four joints per vertex; each instance's bones and then
// its model matrix are `u_stride` matrices of the palette block from gl_InstanceID *
// u_stride (256 matrices, 16 KB: what every GLES 3 device allows a uniform block). The
// emissive colour is tinted by the vertex colours. Same
// outputs as the instanced mesh shader, so both share the fragment shader.
inline constexpr const char* kSkinnedVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_weights;
layout(location = 5) in uvec4 a_joints;
uniform mat4 u_view_projection;
uniform int u_stride;
uniform vec4 u_color;
uniform vec3 u_emissive;
layout(std140) uniform Bones {
    mat4 u_bones[256];
};
)";

inline constexpr const char* kSkinnedVertexBody = R"(
void main() {
    int base = gl_InstanceID * u_stride;
    mat4 skin = a_weights.x * u_bones[base + int(a_joints.x)] + a_weights.y * u_bones[base + int(a_joints.y)] +
                a_weights.z * u_bones[base + int(a_joints.z)] + a_weights.w * u_bones[base + int(a_joints.w)];
    mat4 model = u_bones[base + u_stride - 1] * skin;
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(model) * a_normal;
    v_uv = a_uv;
    v_color = vec4(to_linear(u_color.rgb), u_color.a) * a_color;
    v_emissive = u_emissive * to_srgb(a_color.rgb);  // a model's glow keeps its painted colours
    gl_Position = u_view_projection * world;
}
)";

// Exposure and tone mapping of lit 3D fragments, in linear light before the sRGB encoding.
// A filmic curve with a straight part and a shoulder: up to the knee (0.6, about 80% grey
// once encoded) a colour passes unchanged, so whatever a level's ambient and its lamps light
// moderately looks as the level was tuned; above it the brightest channel eases towards 1
// and never reaches it, the others scaled with it, so a face in a flashlight at arm's length
// keeps its hue and its shading instead of burning to white or to pale yellow.
inline constexpr const char* kToneMap = R"(
uniform float u_exposure;
vec3 tone_map(vec3 c) {
    c *= u_exposure;
    float peak = max(max(c.r, c.g), c.b);
    const float knee = 0.6;
    if (peak <= knee) return c;
    float t = (peak - knee) / (1.0 - knee);
    return c * ((knee + (1.0 - knee) * t / (1.0 + t)) / peak);
}
)";

inline constexpr const char* kFogFunction = R"(
uniform vec3 u_camera;
uniform vec4 u_fog;  // start, end, density, on
uniform vec3 u_fog_color;
float fog_keep(vec3 world) {
    if (u_fog.w < 0.5) return 1.0;
    float d = distance(world, u_camera);
    return u_fog.z > 0.0 ? exp(-u_fog.z * d) : clamp((u_fog.y - d) / max(u_fog.y - u_fog.x, 0.0001), 0.0, 1.0);
}
vec3 apply_fog(vec3 color, vec3 world) {
    return mix(u_fog_color, color, fog_keep(world));
}
)";

inline constexpr const char* kMeshFragmentHead = R"(#version 300 es
precision highp float;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_emissive;
uniform sampler2D u_texture;  // sRGB: sampled as linear
uniform sampler2D u_normal_texture;  // tangent space, as painted (+Y up the texture)
uniform int u_normal_map;            // 1: u_normal_texture bends the normal
uniform vec3 u_ambient;       // linear, as are the lights' colours
uniform int u_unlit;
uniform vec3 u_sun_direction;  // towards where it shines
uniform vec3 u_sun_color;
uniform int u_light_count;
uniform vec4 u_light_position[16];  // xyz, range
uniform vec4 u_light_color[16];     // rgb, type (1 point, 2 spot)
uniform vec4 u_light_direction[16]; // xyz, cos of the outer half angle
uniform float u_light_inner[16];    // cos of the inner half angle
out vec4 frag_color;
)";

inline constexpr const char* kMeshFragmentBody = R"(
void main() {
    vec4 base = v_color * texture(u_texture, v_uv);
    if (u_unlit == 1) {
        frag_color = vec4(apply_fog(to_srgb(base.rgb) + v_emissive, v_world), base.a);
        return;
    }
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    if (u_normal_map == 1) {
        // No tangents in the vertices: the frame of the texture on the surface from the
        // screen-space derivatives of the position and the texture coordinates.
        vec3 dp1 = dFdx(v_world), dp2 = dFdy(v_world);
        vec2 duv1 = dFdx(v_uv), duv2 = dFdy(v_uv);
        vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
        vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
        vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
        float k = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
        vec3 m = texture(u_normal_texture, v_uv).xyz * 2.0 - 1.0;
        n = normalize(mat3(t * k, b * k, n) * m);
    }
    vec3 view = normalize(u_camera - v_world);
    vec3 light = u_ambient;
    float sun = max(dot(n, -u_sun_direction), 0.0);
    light += u_sun_color * sun;
    vec3 specular = vec3(0.0);
    for (int i = 0; i < u_light_count; ++i) {
        vec3 to_light = u_light_position[i].xyz - v_world;
        float d = length(to_light);
        float range = u_light_position[i].w;
        if (d >= range) continue;
        vec3 l = to_light / max(d, 0.0001);
        // Inverse-square beyond a core of a third of the range (the flat middle of a
        // lamp's pool, a flashlight's throw), eased to nothing at the range itself.
        float core = range * range * (1.0 / 9.0);
        float r4 = (d * d) / (range * range);
        float window = clamp(1.0 - r4 * r4, 0.0, 1.0);
        float fall = window * window * core / (d * d + core);
        if (u_light_color[i].w > 1.5) {
            float c = dot(-l, u_light_direction[i].xyz);
            fall *= smoothstep(u_light_direction[i].w, u_light_inner[i], c);
        }
        float diffuse = max(dot(n, l), 0.0);
        light += u_light_color[i].rgb * diffuse * fall;
        vec3 h = normalize(l + view);
        specular += u_light_color[i].rgb * pow(max(dot(n, h), 0.0), 32.0) * 0.12 * fall * step(0.0, diffuse);
    }
    // A lit surface's glow joins its light before the tone mapping: a glowing zombie in a
    // flashlight stays under white like the rest of it.
    vec3 color = tone_map(base.rgb * light + specular + to_linear(v_emissive));
    frag_color = vec4(apply_fog(to_srgb(color), v_world), base.a);
}
)";

// Unlit world-space geometry: particles (procedural soft disc), world text (font
// atlas coverage) and debug lines (plain colour), all with fog.
inline constexpr const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_world = a_position;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kSpriteFragmentHead = R"(#version 300 es
precision highp float;
in vec3 v_world;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_mode;  // 0 soft disc, 1 font atlas, 2 plain, 3 blood decal, 4 bullet hole
out vec4 frag_color;
)";

// Decals, drawn with the frame's colour multiplied by what they output (the surface's own
// light shows through): 1 leaves it, the decal's colour darkens it. Shapes are procedural,
// varied by the seed in the colour's alpha; uv is -1..1 over the square. The fog hides them
// as it hides the surface.
inline constexpr const char* kDecalFunction = R"(
float decal_cover(vec2 p, float seed) {
    float r = length(p), a = atan(p.y, p.x), s = seed * 6.2832;
    if (u_mode == 3) {
        // A splash: a lobed blot, a few drops flung around it, darker where it pooled.
        float edge = 0.5 + 0.09 * sin(5.0 * a + s) + 0.06 * sin(9.0 * a + 2.3 * s) + 0.04 * sin(17.0 * a + 4.1 * s);
        float blot = 1.0 - smoothstep(edge - 0.04, edge + 0.02, r);
        float drops = 0.0;
        for (int i = 0; i < 5; ++i) {
            float fi = float(i);
            float da = s + fi * 1.9 + 0.7 * sin(fi * 3.1 + s);
            vec2 c = (0.66 + 0.22 * fract(seed * 7.0 + fi * 0.37)) * vec2(cos(da), sin(da));
            float dr = 0.05 + 0.04 * fract(seed * 13.0 + fi * 0.61);
            drops = max(drops, 1.0 - smoothstep(dr - 0.02, dr, distance(p, c)));
        }
        return max(blot * (0.8 + 0.2 * (1.0 - r)), drops * 0.85);
    }
    // A hole: a black core in a scorched ring with cracks.
    float core = 1.0 - smoothstep(0.2, 0.26, r);
    float ring = (1.0 - smoothstep(0.3, 0.85, r)) * (0.55 + 0.45 * abs(sin(7.0 * a + s)));
    return max(core, ring * 0.6);
}
)";

inline constexpr const char* kSpriteFragmentBody = R"(
void main() {
    if (u_mode >= 3) {
        float k = decal_cover(v_uv, v_color.a) * fog_keep(v_world);
        frag_color = vec4(mix(vec3(1.0), v_color.rgb, k), 1.0);
        return;
    }
    float alpha = 1.0;
    if (u_mode == 0) {
        float r = length(v_uv * 2.0 - 1.0);
        alpha = 1.0 - smoothstep(0.2, 1.0, r);
    } else if (u_mode == 1) {
        alpha = texture(u_texture, v_uv).r;
    }
    vec4 c = vec4(v_color.rgb, v_color.a * alpha);  // unlit: sRGB in, sRGB out
    if (c.a <= 0.003) discard;
    frag_color = vec4(apply_fog(c.rgb, v_world), c.a);
}
)";

// Screen-space UI: pixels in, rounded corners from a distance to the rectangle.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;      // pixels from the rectangle's centre
layout(location = 4) in vec3 a_shape;      // half width, half height, corner radius
layout(location = 5) in float a_kind;      // 0 colour x texture, 1 font coverage
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec3 v_shape;
out float v_kind;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_shape = a_shape;
    v_kind = a_kind;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec3 v_shape;
in float v_kind;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
    vec4 c = v_color;
    if (v_kind > 0.5) c.a *= texture(u_texture, v_uv).r;
    else c *= texture(u_texture, v_uv);
    if (v_shape.z > 0.0) {
        vec2 q = abs(v_local) - (v_shape.xy - vec2(v_shape.z));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_shape.z;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    frag_color = c;
}
)";

}  // namespace horda::shaders
