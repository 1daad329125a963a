/*
 * Keeps one shared flag, changed by hooks chained onto the report's bands, that tells the page
 * header whether the named group is still running when a new page starts. Data rows and group
 * footers raise it, the group's own header and the summary lower it, and the page header grows by
 * one line while it is up.
 */
#include "backoffice/stock/layout.h"

#include <functional>
#include <memory>

namespace backoffice::stock {

namespace rpt = platform::report;

void RepeteCabecalhoGrupo(rpt::Report& r, const std::string& grupo, const std::string& texto, double altura) {
    rpt::Band* cab = nullptr;
    rpt::Band* cabGrupo = nullptr;
    for (auto& b : r.bands) {
        if (b->kind == rpt::BandKind::PageHeader) cab = b.get();
        if (b->kind == rpt::BandKind::GroupHeader && b->name == grupo) cabGrupo = b.get();
    }
    // Without a page header or the named group the report stays as it was.
    if (!cab || !cabGrupo) return;
    // 0: nothing of the group placed yet (or its header is being placed, or the summary); 1: inside it.
    auto dentro = std::make_shared<int>(0);
    // A hook already on the band still runs, before the new one.
    auto encadeia = [](rpt::Band& b, std::function<void(rpt::Band&)> f) {
        b.beforePrint = [antes = std::move(b.beforePrint), f = std::move(f)](rpt::Band& band) {
            if (antes) antes(band);
            f(band);
        };
    };
    for (auto& b : r.bands) {
        switch (b->kind) {
            case rpt::BandKind::MasterData:
            case rpt::BandKind::DetailData:
            case rpt::BandKind::GroupFooter: encadeia(*b, [dentro](rpt::Band&) { *dentro = 1; }); break;
            case rpt::BandKind::Summary: encadeia(*b, [dentro](rpt::Band&) { *dentro = 0; }); break;
            default: break;
        }
    }
    encadeia(*cabGrupo, [dentro](rpt::Band&) { *dentro = 0; });
    const double base = cab->height;
    const double largura = r.page.width - r.page.margins.left - r.page.margins.right;
    auto& linha = cab->addText(0, base, largura, altura - 1, texto);
    linha.font.bold = true;
    linha.wordWrap = false;
    linha.name = "QRRepeteGrupo";
    auto* objeto = &linha;
    // With a 20 mm header and `altura` 6, a continued page gets 26 mm and the others 20.
    encadeia(*cab, [dentro, objeto, base, altura](rpt::Band& b) {
        objeto->visible = *dentro == 1;
        b.height = *dentro == 1 ? base + altura : base;
    });
}

}  // namespace backoffice::stock
