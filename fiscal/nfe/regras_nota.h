#pragma once
// Rules of an invoice row's NF-e that both the back office and the NF-e
// program apply: the operation nature from the CFOP names, the freight
// mode from FRETE_CONTA_NF, the instalments' numbers, the issuing time and
// the totals from the items.
#include "fiscal/nfe/conversaonfe.h"
#include "fiscal/nfe/nfe.h"

#include <common/rateio_centavos.h>
#include <fiscal/dfe/fusohorario.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace fiscal::nfe {

// natOp: the CFOP names in CFOP order joined by "\".
inline std::string NaturezaOperacao(const std::vector<std::string>& nomesCfop) {
    std::string r;
    for (std::size_t i = 0; i < nomesCfop.size(); ++i) r += (i ? "\\" : "") + nomesCfop[i];
    return r;
}

// FRETE_CONTA_NF, trimmed: "1" issuer, "2" recipient, "3" third parties,
// "4" no freight; any other value the issuer's account.
inline TpcnModalidadeFrete ModalidadeFreteNota(std::string freteConta) {
    const auto a = freteConta.find_first_not_of(' ');
    const auto b = freteConta.find_last_not_of(' ');
    freteConta = a == std::string::npos ? std::string() : freteConta.substr(a, b - a + 1);
    if (freteConta == "2") return mfContaDestinatario;
    if (freteConta == "3") return mfContaTerceiros;
    if (freteConta == "4") return mfSemFrete;
    return mfContaEmitente;
}

// nDup of the instalment at `posicao` (from 0) in due-date order: three digits
// from "001", as the authority requires, whatever the stored instalment number.
inline std::string NumeroDuplicata(std::size_t posicao) {
    std::string n = std::to_string(posicao + 1);
    return n.size() >= 3 ? n : std::string(3 - n.size(), '0') + n;
}

}  // namespace fiscal::nfe

namespace fiscal::nfe {

// The issuing time of an invoice row (its stored date is a day): dfe::DataHoraEmissaoDoDia.
inline platform::sys::TDateTime DataHoraEmissaoNota(platform::sys::TDateTime dataNota, int cUF) {
    return dfe::DataHoraEmissaoDoDia(dataNota, cUF);
}

// Clears the ICMS values an item's group does not carry under its CST or
// CSOSN (a CSOSN 102 item has no base), so the totals add what the document shows.
inline void LimparIcmsForaDoGrupo(const TNFe& n, TICMS& c) {
    auto em = [](auto v, std::initializer_list<decltype(v)> l) { return std::find(l.begin(), l.end(), v) != l.end(); };
    if (em(c.CST, {cst02, cst15, cst53, cst61})) return;
    const bool simples = n.Emit.CRT == crtSimplesNacional || n.Emit.CRT == crtMEI;
    const bool proprio = simples ? c.CSOSN == csosn900
                                 : em(c.CST, {cst00, cst10, cst20, cst51, cst70, cst90, cstPart10, cstPart20, cstPart90});
    const bool st = simples ? em(c.CSOSN, {csosn201, csosn202, csosn203, csosn900})
                            : em(c.CST, {cst10, cst30, cst70, cst90, cstPart10, cstPart90});
    const platform::sys::Currency zero;
    if (!proprio) c.vBC = c.vICMS = c.vBCFCP = c.vFCP = c.pICMS = c.pFCP = zero;
    if (!st) c.vBCST = c.vICMSST = c.vBCFCPST = c.vFCPST = c.pICMSST = c.pFCPST = zero;
}

// A note's other expenses or insurance, typed on the note alone, spread over its items by
// value as the invoice arithmetic shares them (common::notas::RateiaPorValor), so the
// totals summed from the items keep them and each item's share is the one its base took.
inline void RepartirPelosItens(TNFe& n, platform::sys::Currency total,
                               platform::sys::Currency TProd::*campo) {
    if (total <= platform::sys::Currency()) return;
    std::vector<platform::sys::Currency> pesos;
    for (TDetCollectionItem& d : n.Det) pesos.push_back(d.Prod.vProd);
    const auto cotas = common::notas::RateiaPorValor(pesos, total);
    std::size_t k = 0;
    for (TDetCollectionItem& d : n.Det) d.Prod.*campo = cotas[k++];
}

// ICMSTot as the sums of the items (after LimparIcmsForaDoGrupo on each), and
// vNF as what makes it up: the authority refuses totals that differ (531 to 610).
inline void TotalizarPelosItens(TNFe& n) {
    TICMSTot& t = n.Total.ICMSTot;
    const platform::sys::Currency zero;
    t.vBC = t.vICMS = t.vICMSDeson = t.vBCST = t.vST = t.vFCP = t.vFCPST = t.vProd = t.vFrete = t.vSeg = t.vDesc =
        t.vOutro = t.vII = t.vIPI = t.vPIS = t.vCOFINS = t.vIPIDevol = zero;
    for (TDetCollectionItem& d : n.Det) {
        TICMS& c = d.Imposto.ICMS;
        LimparIcmsForaDoGrupo(n, c);
        t.vBC += c.vBC;
        t.vICMS += c.vICMS;
        t.vICMSDeson += c.vICMSDeson;
        t.vBCST += c.vBCST;
        t.vST += c.vICMSST;
        t.vFCP += c.vFCP;
        t.vFCPST += c.vFCPST;
        if (d.Prod.IndTot != itNaoSomaTotalNFe) t.vProd += d.Prod.vProd;
        t.vFrete += d.Prod.vFrete;
        t.vSeg += d.Prod.vSeg;
        t.vDesc += d.Prod.vDesc;
        t.vOutro += d.Prod.vOutro;
        t.vII += d.Imposto.II.vII;
        t.vIPI += d.Imposto.IPI.vIPI;
        t.vIPIDevol += d.vIPIDevol;
        t.vPIS += d.Imposto.PIS.vPIS;
        t.vCOFINS += d.Imposto.COFINS.vCOFINS;
    }
    t.vNF = t.vProd - t.vDesc - t.vICMSDeson + t.vST + t.vFCPST + t.vFrete + t.vSeg + t.vOutro + t.vII + t.vIPI +
            t.vIPIDevol + n.Total.ISSQNtot.vServ;
}

// The recipient's state registration and indicator, and indFinal after them.
struct InscricaoDestino {
    dfe::TindIEDest indIEDest = dfe::inContribuinte;
    std::string IE;
    bool consumidorFinal = false;
};
// A registration gives 1 with it as IE, "ISENTO" (any case) 2 and none 9, both
// without IE: "ISENTO" is no registration a taxpayer can be declared with,
// whoever the person. 9 makes the note a final consumer's, whoever the person;
// so does an interstate operation without IE (then 9).
inline InscricaoDestino InscricaoDoDestinatario(const std::string& inscricao,
                                               bool interestadual, bool consumidorFinal) {
    auto apara = [](const std::string& s) {
        const auto a = s.find_first_not_of(' ');
        return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
    };
    InscricaoDestino r;
    r.consumidorFinal = consumidorFinal;
    const std::string ie = apara(inscricao);
    std::string maiusculas = ie;
    for (char& c : maiusculas) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (maiusculas == "ISENTO") r.indIEDest = dfe::inIsento;
    else if (ie.empty()) r.indIEDest = dfe::inNaoContribuinte;
    else r.IE = ie;
    // An operation with a non-contributor is one with a final consumer, a company's too
    // (the authority refuses 9 with indFinal 0: 696).
    if (r.indIEDest == dfe::inNaoContribuinte) r.consumidorFinal = true;
    if (interestadual && r.IE.empty()) {
        r.indIEDest = dfe::inNaoContribuinte;
        r.consumidorFinal = true;
    }
    return r;
}

}  // namespace fiscal::nfe

namespace fiscal::nfe {

// The issuer's regime from EMPRESA.TIPO_EMP: 0 Simples Nacional (as is a row
// that never had one, NULL), 1 and 2 the normal regime. Anything else (a company
// saved with "Tipo de Empresa" unchosen keeps -1) has no regime: nullopt, for the
// caller to refuse with kRegimeNaoInformado before the schema refuses its items.
inline std::optional<TpcnCRT> RegimeDoTipoEmpresa(bool nulo, int tipoEmp) {
    if (nulo || tipoEmp == 0) return crtSimplesNacional;
    if (tipoEmp == 1 || tipoEmp == 2) return crtRegimeNormal;
    return std::nullopt;
}
inline constexpr const char* kRegimeNaoInformado =
    "Tipo de Empresa (regime tributário) não informado no cadastro da empresa";

// An authorised note whose DANFE or PDF could not be made: said so, never as a failed sending.
inline constexpr const char* kAutorizadaSemImpressao =
    "Nota enviada com sucesso porém houve um erro ao imprimir a NF-e !";

}  // namespace fiscal::nfe
