#pragma once
// devices/ecf's virtual printer with a driver of the test in place of its
// own, active on the component, for the tests that follow what it receives.
#include <devices/ecf/component/ecf.h>
#include <devices/ecf/emulated/ecfvirtual.h>

#include <memory>
#include <string>

namespace pos::testing {

template <class Driver> class ImpressoraVirtualCom : public devices::ecf::TOrviECFVirtual {
public:
    ImpressoraVirtualCom() { driver_ = std::make_unique<Driver>(this); }
    Driver& Gravado() { return static_cast<Driver&>(*driver_); }
    // The component uses this printer, with its files in `pasta` (ending in "/").
    void Liga(devices::ecf::TOrviECF& componente, const std::string& pasta) {
        SetNomeArqINI(pasta + "orviecf001.ini");
        componente.SetECFVirtual(this);
        componente.SetModelo(devices::ecf::TOrviECFModelo::ecfECFVirtual);
        componente.Device().SetPorta(pasta + "ecf.txt");
        componente.Ativar();
    }
};

}  // namespace pos::testing
