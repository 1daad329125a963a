/*
 * Turns a parsed NF-e into plain working sets and does the tax arithmetic of an import, with no
 * database access and no state kept between calls. CarregaDadosNota copies the note once; the
 * import then works on that copy. For lines taxed by the product's own register, TributosDaLinha
 * picks the rates, RecalculaLinha applies them to one line, and TotalizaEntrada adds the lines up
 * into the header, in that order. The masks and code conversions give documents and tax codes the
 * form the register stores.
 */
#include "backoffice/purchases/importacao.h"

#include <algorithm>
#include <stdexcept>

#include "backoffice/purchases/reducao_icms.h"

#include <common/text_helpers.h>
#include <fiscal/dfe/conversao.h>
#include <fiscal/nfe/conversaonfe.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

namespace {

const Currency kZero;
const Currency kCem(100);

std::string Digitos(std::string_view s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// Each 9 in the mask takes the next digit and any other character is copied, so "12345678901"
// under the CPF mask becomes "123.456.789-01". The caller must supply at least as many digits as
// there are 9s; Esquerda guarantees that here.
std::string Mascara(const std::string& digitos, const char* mascara) {
    std::string out;
    std::size_t i = 0;
    for (const char* m = mascara; *m; ++m) out += *m == '9' ? digitos[i++] : *m;
    return out;
}

// Cutting to n first keeps the subtraction below from going under zero. For n = 5, "123" becomes
// "00123" and "1234567" becomes "12345".
std::string Esquerda(std::string d, std::size_t n) {
    if (d.size() > n) d.resize(n);
    return std::string(n - d.size(), '0') + d;
}

Currency Moeda(double v) { return Currency::FromDouble(v); }
Currency PorCento(Currency v, Currency perc) { return v * perc / kCem; }

}  // namespace

std::string FormataCNPJ(std::string_view texto) {
    if (texto.size() <= 11) return {};
    return Mascara(Esquerda(Digitos(texto), 14), "99.999.999/9999-99");
}

std::string FormataCPF(std::string_view texto) {
    if (texto.size() <= 9) return {};
    return Mascara(Esquerda(Digitos(texto), 11), "999.999.999-99");
}

// Punctuation is stripped before the kind is chosen, so masked and bare input give the same
// result. Ten digits, 1234567890, are padded as a CPF to 012.345.678-90.
std::string MascaraCPFCNPJ(std::string_view texto) {
    const std::string d = Digitos(texto);
    return d.size() < 12 ? FormataCPF(d) : FormataCNPJ(d);
}

int CfopDeEntrada(std::string_view cfop) {
    const bool digitos = cfop.size() == 4 && std::all_of(cfop.begin(), cfop.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digitos || (cfop[0] != '5' && cfop[0] != '6'))
        throw std::invalid_argument("'" + std::string(cfop) + "' não é um CFOP de saída válido");
    // The digit check above means stoi cannot fail here: "5102" gives 1000 + 102 = 1102, and
    // "6102" gives 2102.
    return (cfop[0] == '5' ? 1000 : 2000) + std::stoi(std::string(cfop.substr(1)));
}

std::string CstIpiEntrada(std::string_view cst) {
    // Tested first, because the two-character rule below would turn "99" into "09".
    if (cst == "99") return "49";
    if (cst.size() == 2) return std::string("0") + cst[1];
    return std::string(cst);
}

// The result depends on nothing but the note and `hoje`. The signature check relies on this: it
// builds the set again from the file and compares it with the one on screen.
DadosNotaXml CarregaDadosNota(const fiscal::nfe::TNFe& nfe, TDateTime hoje) {
    using namespace fiscal::nfe;
    DadosNotaXml d;
    const auto& t = nfe.Total.ICMSTot;
    NotaXml& n = d.nota;
    n.numero = std::to_string(nfe.Ide.nNF);
    n.serie = std::to_string(nfe.Ide.serie);
    n.emissao = platform::sys::DateOf(nfe.Ide.dEmi);
    n.entrada = hoje;
    n.total = t.vNF;
    n.acrescimo = t.vOutro;
    n.desconto = t.vDesc;
    n.frete = t.vFrete;
    n.tipoEnt = nfe.Ide.indPag == ipVista ? "V" : "P";
    n.baseSub = t.vBCST;
    n.icmsSub = t.vST;
    n.produtos = t.vProd;
    n.modelo = std::to_string(nfe.Ide.modelo);
    n.codigoEstado = nfe.Ide.cUF;
    n.chave = nfe.infNFe.ID;
    n.baseIcms = t.vBC;
    n.icms = t.vICMS;
    n.pis = t.vPIS;
    n.cofins = t.vCOFINS;
    n.ipi = t.vIPI;
    n.seguro = t.vSeg;
    n.freteIncluso = n.frete > kZero;
    n.icmsSubIncluso = n.icmsSub > kZero;
    n.custoSemDesconto = n.desconto > kZero;

    const auto& e = nfe.Emit;
    FornecedorXml& f = d.fornecedor;
    f.razao = e.xNome;
    f.endereco = e.EnderEmit.xLgr;
    f.bairro = e.EnderEmit.xBairro;
    f.cidade = e.EnderEmit.xMun;
    // The XML's CEP is a number: its leading zero comes back, with the hyphen the register keeps.
    if (e.EnderEmit.CEP > 0) {
        std::string cep = std::to_string(e.EnderEmit.CEP);
        // Seven digits, 1234567, get one zero back and become 01234567 before formatting. A CEP of
        // zero leaves the field empty.
        f.cep = common::FormataCEP(std::string(cep.size() < 8 ? 8 - cep.size() : 0, '0') + cep);
    }
    f.uf = e.EnderEmit.UF;
    f.cnpj = e.CNPJCPF;
    f.insc = e.IE;
    f.tel = e.EnderEmit.fone;
    f.numero = e.EnderEmit.nro;
    f.ibge = e.EnderEmit.cMun;
    f.fj = f.cnpj.size() < 12 ? "F" : "J";

    const auto& tr = nfe.Transp;
    TransportadorXml& x = d.transportador;
    x.nome = tr.Transporta.xNome;
    x.endereco = tr.Transporta.xEnder;
    x.cidade = tr.Transporta.xMun;
    x.uf = tr.Transporta.UF;
    x.cnpj = tr.Transporta.CNPJCPF;
    x.insc = tr.Transporta.IE;
    x.placa = tr.veicTransp.placa;
    x.ufPlaca = tr.veicTransp.UF;
    x.fj = platform::util::Trim(x.cnpj).size() < 12 ? "F" : "J";

    // A cash note yields one instalment, due on the issue date for the invoice's net value. Any
    // other note takes its instalments as listed, and none listed means none created.
    if (n.tipoEnt == "V") {
        d.duplicatas.push_back({nfe.Cobr.Fat.nFat, n.emissao, nfe.Cobr.Fat.vLiq});
    } else {
        for (int i = 0; i < nfe.Cobr.Dup.Count(); ++i) {
            const auto& dup = nfe.Cobr.Dup[i];
            d.duplicatas.push_back({dup.nDup, platform::sys::DateOf(dup.dVenc), dup.vDup});
        }
    }

    // The issuer's regime decides which code list fills `cst`. Later steps tell the two apart by
    // length alone, two characters for a CST and three for a CSOSN, so the code must stay without
    // the origin digit here.
    const bool simples = e.CRT == crtSimplesNacional;
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        const auto& det = nfe.Det[i];
        const auto& p = det.Prod;
        const auto& icms = det.Imposto.ICMS;
        LinhaXml l;
        l.seq = i + 1;
        l.codigo = p.cProd;
        l.ean = Digitos(platform::util::Trim(p.cEAN));
        l.cest = platform::util::Trim(p.CEST);
        l.produto = p.xProd;
        l.ncm = p.NCM;
        // Unit, quantity and price all come from the taxable set of the XML. Mixing in one
        // commercial value would break quantity times price.
        l.medida = p.uTrib;
        l.quant = p.qTrib;
        l.unit = Moeda(p.vUnTrib);
        l.total = p.vProd;
        l.desconto = p.vDesc;
        l.cfop = p.CFOP;
        l.orig = platform::sys::StrToIntDef(fiscal::dfe::OrigemMercadoriaToCodigo(icms.orig), 0);
        l.cst = simples ? fiscal::dfe::CSOSNToCodigo(icms.CSOSN) : fiscal::dfe::CSTICMSToCodigo(icms.CST);
        l.bc = icms.vBC;
        l.aliqIcms = icms.pICMS;
        l.icms = icms.vICMS;
        l.bcSt = icms.vBCST;
        l.aliqSt = icms.pICMSST;
        l.valorSt = icms.vICMSST;
        l.pRedBc = icms.pRedBC;
        l.pRedBcSt = icms.pRedBCST;
        const auto& ipi = det.Imposto.IPI;
        l.bcIpi = ipi.vBC;
        l.aliqIpi = ipi.pIPI;
        l.valorIpi = ipi.vIPI;
        l.cstIpi = CstIpiEntrada(fiscal::nfe::CstIpiToStr(ipi.CST));
        const auto& pis = det.Imposto.PIS;
        l.pisCst = fiscal::dfe::CSTPISToCodigo(pis.CST);
        l.pisBc = pis.vBC;
        l.pisAliq = pis.pPIS;
        l.pisValor = pis.vPIS;
        const auto& cof = det.Imposto.COFINS;
        l.cofinsCst = fiscal::dfe::CSTCOFINSToCodigo(cof.CST);
        l.cofinsBc = cof.vBC;
        l.cofinsAliq = cof.pCOFINS;
        l.cofinsValor = cof.vCOFINS;
        d.linhas.push_back(l);
    }
    return d;
}

TributosLinha TributosDaLinha(const TributacaoEntrada& t, bool mesmoEstado) {
    TributosLinha r;
    const bool destaca = mesmoEstado ? t.destacaIcmsDentro : t.destacaIcmsFora;
    r.cfop = mesmoEstado ? t.cfopDentro : t.cfopFora;
    r.grupo = mesmoEstado ? t.icmsDentro : t.icmsFora;
    // Without highlighted ICMS the rate, reduction and substitution stay at zero and the CST is
    // fixed. With it, the CST is origin plus code, such as "0" + "00" = "000", and substitution
    // applies only inside the state.
    if (destaca) {
        r.percIcms = mesmoEstado ? t.aliqIcmsDentro : t.aliqIcmsFora;
        r.cst = platform::util::Trim(t.origem) + platform::util::Trim(mesmoEstado ? t.cstDentro : t.cstFora);
        r.percBcr = mesmoEstado ? t.reduDentro : t.reduFora;
        r.percSt = mesmoEstado && t.temSubstituicao ? t.agregDentro : kZero;
    } else {
        r.cst = "040";
    }
    r.percIpi = mesmoEstado ? t.ipiDentro : t.ipiFora;
    r.cstIpi = t.cstIpi;
    r.cstPis = t.cstPis;
    r.cstCofins = t.cstCofins;
    if (!t.isentoPisCofins && (mesmoEstado ? t.pisDentro : t.pisFora)) {
        r.aliqPis = t.pis;
        r.aliqCofins = t.cofins;
    }
    return r;
}

LinhaRecalculada RecalculaLinha(const LinhaGravada& l, bool mesmoEstado) {
    LinhaRecalculada r;
    r.liquido = l.unit * l.quant;
    if (l.desconto > kZero) r.liquido -= l.desconto;
    const Currency aliq = l.destacaIcms ? l.percIcms : kZero;
    if (l.destacaIcms) {
        const auto i = CalculaIcmsReduzido(LeituraReducaoIcms::PercentualReducao, r.liquido, l.percBcr, aliq);
        r.base = i.base;
        r.icms = i.valor;
    }
    // Worked example: base 200, ICMS 36 at 18% and a 40% margin give a substitution base of 200 +
    // 80 = 280 and a tax of 50.40 - 36 = 14.40. Without highlighted ICMS base and rate are zero,
    // so this comes to zero too.
    if (mesmoEstado && l.percSt > kZero) {
        r.baseSt = r.base + PorCento(r.base, l.percSt);
        r.st = PorCento(r.baseSt, aliq) - r.icms;
    }
    if (l.percIpi > kZero) r.ipi = PorCento(r.liquido, l.percIpi);
    if (l.aliqPis > kZero) {
        r.pis = PorCento(r.liquido, l.aliqPis);
        r.cofins = PorCento(r.liquido, l.aliqCofins);
    }
    r.total = r.liquido + r.st;
    return r;
}

TotaisEntrada TotalizaEntrada(const std::vector<LinhaRecalculada>& linhas, const std::vector<LinhaGravada>& gravadas,
                              Currency frete, Currency seguro, Currency outras) {
    TotaisEntrada t;
    for (const auto& l : linhas) {
        t.base += l.base;
        t.icms += l.icms;
        t.baseSt += l.baseSt;
        t.st += l.st;
        t.ipi += l.ipi;
        t.pis += l.pis;
        t.cofins += l.cofins;
        t.total += l.total;
    }
    // Gross goods and discount come from the written lines, since a recalculated line holds only
    // the net. Goods of 200 less 10, with 14.40 of substitution, give a line total of 204.40;
    // adding 9.50 of IPI and 20 of freight makes the note 233.90.
    for (const auto& g : gravadas) {
        t.produtos += g.unit * g.quant;
        t.desconto += g.desconto;
    }
    // Line totals already hold the discount and the substitution.
    t.total += t.ipi + frete + seguro + outras;
    return t;
}

}  // namespace backoffice::purchases
