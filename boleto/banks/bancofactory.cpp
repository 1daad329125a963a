// The layout factory: the class that carries a kind's behaviour, under the
// identity of the kind's row.
#include <memory>

#include "boleto/banco.h"
#include "boleto/bancos.h"
#include "boleto/banks/bancobrasil/bancobrasil.h"
#include "boleto/banks/pensebank/bancopensebank.h"
#include "boleto/banks/bradesco/bancobradesco.h"
#include "boleto/banks/athenabradesco/bancoathenabradesco.h"
#include "boleto/banks/qitechscd/bancoqitechscd.h"
#include "boleto/banks/bocombbm/bancobocombbm.h"
#include "boleto/banks/moneyplus/bancobradescomoneyplus.h"
#include "boleto/banks/banestes/bancobanestes.h"
#include "boleto/banks/caixa/bancocaixa.h"
#include "boleto/banks/caixasicob/bancocaixasicob.h"
#include "boleto/banks/itau/bancoitau.h"
#include "boleto/banks/sofisaitau/bancosofisaitau.h"
#include "boleto/banks/safrabradesco/bancosafrabradesco.h"
#include "boleto/banks/citibank/bancocitibank.h"
#include "boleto/banks/santander/bancosantander.h"
#include "boleto/banks/sofisasantander/bancosofisasantander.h"
#include "boleto/banks/hsbc/bancohsbc.h"
#include "boleto/banks/safra/bancosafra.h"
#include "boleto/banks/sicredi/bancosicredi.h"
#include "boleto/banks/sisprime/bancosisprime.h"
#include "boleto/banks/sicoob/bancosicoob.h"
#include "boleto/banks/bradescosicoob/bancobradescosicoob.h"
#include "boleto/banks/brasilsicoob/bancobrasilsicoob.h"
#include "boleto/banks/credisan/bancocredisan.h"
#include "boleto/banks/ailos/bancoailos.h"
#include "boleto/banks/credisis/bancocredisis.h"
#include "boleto/banks/unicredrs/bancounicredrs.h"
#include "boleto/banks/unicredes/bancounicredes.h"
#include "boleto/banks/unicredsc/bancounicredsc.h"
#include "boleto/banks/cresolscrs/bancocresolscrs.h"
#include "boleto/banks/cresol/bancocresol.h"
#include "boleto/banks/uniprime/bancouniprime.h"
#include "boleto/banks/sulcredi/bancosulcredi.h"
#include "boleto/banks/pine/bancopine.h"
#include "boleto/banks/alfa/bancoalfa.h"
#include "boleto/banks/c6/bancoc6.h"
#include "boleto/banks/rendimento/bancorendimento.h"
#include "boleto/banks/inter/bancointer.h"
#include "boleto/banks/bs2/bancobs2.h"
#include "boleto/banks/btgpactual/bancobtgpactual.h"
#include "boleto/banks/original/bancooriginal.h"
#include "boleto/banks/votorantim/bancovotorantim.h"
#include "boleto/banks/abcbrasil/bancoabcbrasil.h"
#include "boleto/banks/amazonia/bancoamazonia.h"
#include "boleto/banks/daycoval/bancodaycoval.h"
#include "boleto/banks/banrisul/bancobanrisul.h"
#include "boleto/banks/nordeste/banconordeste.h"
#include "boleto/banks/brb/bancobrb.h"
#include "boleto/banks/bic/bancobic.h"
#include "boleto/banks/mercantil/bancomercantil.h"
#include "boleto/banks/banese/bancobanese.h"
#include "boleto/banks/pefisa/bancopefisa.h"
#include "boleto/banks/fibra/bancofibra.h"
#include "boleto/banks/industrialbrasil/bancoindustrialbrasil.h"
#include "boleto/banks/cora/bancocora.h"
#include "boleto/banks/asaas/bancoasaas.h"
#include "boleto/banks/sofisa/bancosofisa.h"
#include "boleto/banks/vortx/bancovortx.h"

namespace boleto {

namespace {

std::unique_ptr<TOrviBancoClass> CriarClasse(TOrviClasseLayout classe, TOrviBanco& owner) {
    switch (classe) {
        case TOrviClasseLayout::Brasil:
            return std::make_unique<TOrviBancoBrasil>(owner);
        case TOrviClasseLayout::PenseBank:
            return std::make_unique<TOrviBancoPenseBank>(owner);
        case TOrviClasseLayout::Bradesco:
            return std::make_unique<TOrviBancoBradesco>(owner);
        case TOrviClasseLayout::AthenaBradesco:
            return std::make_unique<TOrviBancoAthenaBradesco>(owner);
        case TOrviClasseLayout::QITechSCD:
            return std::make_unique<TOrviBancoQITechSCD>(owner);
        case TOrviClasseLayout::BocomBBM:
            return std::make_unique<TOrviBancoBocomBBM>(owner);
        case TOrviClasseLayout::MoneyPlus:
            return std::make_unique<TOrviBancoBradescoMoneyPlus>(owner);
        case TOrviClasseLayout::Banestes:
            return std::make_unique<TOrviBancoBanestes>(owner);
        case TOrviClasseLayout::Itau:
            return std::make_unique<TOrviBancoItau>(owner);
        case TOrviClasseLayout::SofisaItau:
            return std::make_unique<TOrviBancoSofisaItau>(owner);
        case TOrviClasseLayout::Caixa:
            return std::make_unique<TOrviCaixaEconomica>(owner);
        case TOrviClasseLayout::CaixaSicob:
            return std::make_unique<TOrviCaixaEconomicaSICOB>(owner);
        case TOrviClasseLayout::SafraBradesco:
            return std::make_unique<TOrviBancoSafraBradesco>(owner);
        case TOrviClasseLayout::CitiBank:
            return std::make_unique<TOrviBancoCitiBank>(owner);
        case TOrviClasseLayout::Santander:
            return std::make_unique<TOrviBancoSantander>(owner);
        case TOrviClasseLayout::SofisaSantander:
            return std::make_unique<TOrviBancoSofisaSantander>(owner);
        case TOrviClasseLayout::HSBC:
            return std::make_unique<TOrviBancoHSBC>(owner);
        case TOrviClasseLayout::Safra:
            return std::make_unique<TOrviBancoSafra>(owner);
        case TOrviClasseLayout::Sicredi:
            return std::make_unique<TOrviBancoSicredi>(owner);
        case TOrviClasseLayout::Sisprime:
            return std::make_unique<TOrviBancoSisprime>(owner);
        case TOrviClasseLayout::Sicoob:
            return std::make_unique<TOrviBancoSicoob>(owner);
        case TOrviClasseLayout::BradescoSICOOB:
            return std::make_unique<TOrviBancoBradescoSICOOB>(owner);
        case TOrviClasseLayout::BrasilSICOOB:
            return std::make_unique<TOrviBancoBrasilSICOOB>(owner);
        case TOrviClasseLayout::Credisan:
            return std::make_unique<TOrviBancoCredisan>(owner);
        case TOrviClasseLayout::Ailos:
            return std::make_unique<TOrviBancoAilos>(owner);
        case TOrviClasseLayout::Credisis:
            return std::make_unique<TOrviBancoCredisis>(owner);
        case TOrviClasseLayout::UnicredRS:
            return std::make_unique<TOrviBancoUnicredRS>(owner);
        case TOrviClasseLayout::UnicredES:
            return std::make_unique<TOrviBancoUnicredES>(owner);
        case TOrviClasseLayout::UnicredSC:
            return std::make_unique<TOrviBancoUnicredSC>(owner);
        case TOrviClasseLayout::CresolSCRS:
            return std::make_unique<TOrviBancoCresolSCRS>(owner);
        case TOrviClasseLayout::Cresol:
            return std::make_unique<TOrviBancoCresol>(owner);
        case TOrviClasseLayout::Uniprime:
            return std::make_unique<TOrviBancoUniprime>(owner);
        case TOrviClasseLayout::Sulcredi:
            return std::make_unique<TOrviBancoSulcredi>(owner);
        case TOrviClasseLayout::Pine:
            return std::make_unique<TOrviBancoPine>(owner);
        case TOrviClasseLayout::PineBradesco:
            return std::make_unique<TOrviBancoPineBradesco>(owner);
        case TOrviClasseLayout::Alfa:
            return std::make_unique<TOrviBancoAlfa>(owner);
        case TOrviClasseLayout::C6:
            return std::make_unique<TOrviBancoC6>(owner);
        case TOrviClasseLayout::Rendimento:
            return std::make_unique<TOrviBancoRendimento>(owner);
        case TOrviClasseLayout::Inter:
            return std::make_unique<TOrviBancoInter>(owner);
        case TOrviClasseLayout::BS2:
            return std::make_unique<TOrviBancoBS2>(owner);
        case TOrviClasseLayout::BTGPactual:
            return std::make_unique<TOrviBancoBTGPactual>(owner);
        case TOrviClasseLayout::Original:
            return std::make_unique<TOrviBancoOriginal>(owner);
        case TOrviClasseLayout::Votorantim:
            return std::make_unique<TOrviBancoVotorantim>(owner);
        case TOrviClasseLayout::ABCBrasil:
            return std::make_unique<TOrviBancoABCBrasil>(owner);
        case TOrviClasseLayout::Amazonia:
            return std::make_unique<TOrviBancoAmazonia>(owner);
        case TOrviClasseLayout::Daycoval:
            return std::make_unique<TOrviBancoDaycoval>(owner);
        case TOrviClasseLayout::Banrisul:
            return std::make_unique<TOrviBanrisul>(owner);
        case TOrviClasseLayout::Nordeste:
            return std::make_unique<TOrviBancoNordeste>(owner);
        case TOrviClasseLayout::BRB:
            return std::make_unique<TOrviBancoBRB>(owner);
        case TOrviClasseLayout::Bic:
            return std::make_unique<TOrviBancoBic>(owner);
        case TOrviClasseLayout::Mercantil:
            return std::make_unique<TOrviBancoMercantil>(owner);
        case TOrviClasseLayout::Banese:
            return std::make_unique<TOrviBancoBanese>(owner);
        case TOrviClasseLayout::Pefisa:
            return std::make_unique<TOrviBancoPefisa>(owner);
        case TOrviClasseLayout::Fibra:
            return std::make_unique<TOrviBancoFibra>(owner);
        case TOrviClasseLayout::IndustrialBrasil:
            return std::make_unique<TOrviBancoIndustrialBrasil>(owner);
        case TOrviClasseLayout::Cora:
            return std::make_unique<TOrviBancoCora>(owner);
        case TOrviClasseLayout::Asaas:
            return std::make_unique<TOrviBancoAsaas>(owner);
        case TOrviClasseLayout::Sofisa:
            return std::make_unique<TOrviBancoSofisa>(owner);
        case TOrviClasseLayout::Vortx:
            return std::make_unique<TOrviBancoVortx>(owner);
        case TOrviClasseLayout::Base:
            break;
    }
    return std::make_unique<TOrviBancoClass>(owner);
}

}  // namespace

std::unique_ptr<TOrviBancoClass> CriarBancoClass(TOrviTipoCobranca tipo, TOrviBanco& owner) {
    const TOrviIdentidadeBanco& linha = IdentidadeDoBanco(tipo);
    std::unique_ptr<TOrviBancoClass> layout = CriarClasse(linha.classe, owner);
    layout->AplicarIdentidade(linha);
    return layout;
}

}  // namespace boleto
