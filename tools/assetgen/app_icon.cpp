// The desktop icon, drawn once on a 512-unit square: onto cairo's SVG surface for the scalable icon
// and onto a pixel canvas per size, so every size is drawn sharp rather than scaled down.
#include "app_icon.h"

#include <cairo-svg.h>

#include "draw.h"
#include "ui_art.h"

namespace ag {

namespace {

constexpr double kUnits = 512;

void drawIcon(cairo_t* cr, const Icons& icons) {
  fillRoundRect(cr, 24, 24, 464, 464, 104, pal::greenDark);
  fillRoundRect(cr, 40, 40, 432, 432, 90, pal::cream);
  // The emblem spans about x 50..250, y 37..161 in the logo's own units.
  constexpr double kScale = 1.95;
  cairo_save(cr);
  cairo_translate(cr, kUnits / 2 - 150 * kScale, kUnits / 2 - 99 * kScale);
  cairo_scale(cr, kScale, kScale);
  drawLogoEmblem(cr, icons);
  cairo_restore(cr);
}

void check(cairo_status_t status, const std::filesystem::path& file) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw BuildError(file.string() + ": cannot be written (" + cairo_status_to_string(status) + ")");
}

}  // namespace

void buildAppIcon(const Icons& icons, const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const std::filesystem::path svg = dir / "scalable.svg";
  cairo_surface_t* surface = cairo_svg_surface_create(svg.c_str(), kUnits, kUnits);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  drawIcon(cr, icons);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  check(status, svg);

  for (const int size : kAppIconSizes) {
    Canvas c(size, size);
    cairo_scale(c.cr(), size / kUnits, size / kUnits);
    drawIcon(c.cr(), icons);
    c.save(dir / (std::to_string(size) + ".png"), PngKind::Rgba);
  }
}

}  // namespace ag
