#pragma once
// The items of one sale with their NCM codes, and the sale's NFC-e key and
// protocol typed by hand ("Dados da Venda/NFC-e"), without the window.
#include "pos/core/dm.h"

#include <platform/sys/error.h>

#include <string>
#include <vector>

namespace pos {

class ErroItensVenda : public platform::sys::Exception {
public:
    using platform::sys::Exception::Exception;
};

struct ItemVendaNcm {
    int ordem = 0, codPro = 0;
    std::string descCupom, ncm;
};

// An NCM as typed: accented letters without their accents, every other
// character outside printable ASCII (line feed, carriage return and
// backspace kept) a blank.
std::string LimpaNcm(const std::string& ncm);

class TItensVendaNFCe {
public:
    TItensVendaNFCe(ContextoJanelas& dm, int codVenda) : dm_(dm), venda_(codVenda) {}
    std::vector<ItemVendaNcm> Itens();
    // CHAVE_NFCE and NFCE_PROTOCOLO of the sale.
    std::pair<std::string, std::string> DadosNFCe();
    // One unit of work: each item's NCM given (empty leaves the product's as
    // it is) into its product, then the key and the protocol. A key must be
    // 44 digits with its check digit ("NFe" before it is allowed); an empty
    // key or protocol is written empty. Refusals raise ErroItensVenda.
    void Grava(const std::vector<ItemVendaNcm>& itens, const std::string& chave, const std::string& protocolo);

private:
    ContextoJanelas& dm_;
    int venda_;
};

}  // namespace pos
