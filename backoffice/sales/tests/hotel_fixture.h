#pragma once
// What the hotel tests share: the sales-report database with the rights
// asked recorded (a kind in `negado` refused) and the common box answered
// with its text kept.
#include <common/dialog.h>

#include "rel_fixture.h"

#include <string>
#include <vector>

namespace backoffice::sales::testing {

class HotelBanco : public RelatorioBanco {
protected:
    void SetUp() override {
        RelatorioBanco::SetUp();
        common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) {
            pedidos.push_back(std::string(f) + "/" + std::string(t));
            return permite && std::string(t) != negado;
        });
    }
    // The next common box: its text kept, answered yes (or OK) or no.
    void Caixa(bool sim = true) {
        OnNextModal([this, sim](platform::ui::Form& m) {
            auto& d = static_cast<common::TfrmDialog&>(m);
            caixas.push_back(d.Men->Caption());
            if (sim)
                d.SimClick();
            else
                d.NaoClick();
        });
    }
    std::vector<std::string> pedidos, caixas;
    std::string negado;
};

}  // namespace backoffice::sales::testing
