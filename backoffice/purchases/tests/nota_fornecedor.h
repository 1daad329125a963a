#pragma once
// A supplier's NF-e of our own making, layout 4.00, signed with the test
// company certificate: issuer DISTRIBUIDORA (CNPJ 11.222.333/0001-81, SP),
// `itens` lines alternating between two barcodes (3 units of 120,00 and
// 10 units of 5,00) with CFOP `cfop` and ICMS at `aliquota` %, and `dups`
// instalments sharing the total. With `csosn` the issuer is under the
// Simples Nacional and every line carries that CSOSN (900 keeps its ICMS at
// `aliquota` %, the others carry none).
#include <fiscal/dfe/pcnconversao.h>
#include <fiscal/nfe/nfexmlwriter.h>
#include <fiscal/nfe/tests/nfebuilders.h>
#include <platform/cert/tests/testpki.h>
#include <platform/cert/xmlsign.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include <sys/wait.h>

namespace backoffice::purchases::testing {

// A note (its signature taken off, if any) signed again by `quem` (the
// issuer's own certificate of the test authority by default).
inline std::string AssinaNota(std::string xml, const platform::cert::testing::PkiFile* quem = nullptr) {
    const auto& pki = platform::cert::testing::TestPki::shared();
    const auto inicio = xml.find("<Signature"), fim = xml.find("</Signature>");
    if (inicio != std::string::npos && fim != std::string::npos) xml.erase(inicio, fim + 12 - inicio);
    auto cert = platform::cert::Certificate::fromPkcs12File((quem ? *quem : pki.company).p12.string(), pki.password);
    platform::cert::SignOptions o;
    o.element = "infNFe";
    o.signatureParent = "NFe";
    return platform::cert::signXml(xml, cert, o);
}

inline std::string NotaFornecedor(int itens = 2, int dups = 2, int numero = 4321, const char* cfop = "5102",
                                  const char* aliquota = "18", const char* csosn = nullptr) {
    using namespace ::fiscal::nfe;
    using ::fiscal::nfe::testing::Money;
    TNFe nfe;
    ::fiscal::nfe::testing::makeIde(nfe, 55, numero);
    // Signed now by a certificate of this run's test authority: judged at its emission, it chains.
    ::fiscal::nfe::testing::emitidaAgora(nfe);
    ::fiscal::nfe::testing::makeEmit(nfe, csosn ? crtSimplesNacional : crtRegimeNormal);
    nfe.Emit.xNome = "DISTRIBUIDORA MODELO LTDA";
    ::fiscal::nfe::testing::makeDest(nfe);
    Currency total;
    for (int i = 0; i < itens; ++i) {
        const bool lata = i % 2 == 0;
        auto& d = ::fiscal::nfe::testing::makeItem(nfe, lata ? "REFRIGERANTE LATA CX 12" : "BISCOITO RECHEADO",
                                                 lata ? "3" : "10", lata ? 120.0 : 5.0, lata ? "360.00" : "50.00");
        d.Prod.cEAN = d.Prod.cEANTrib = lata ? "7891000100103" : "7891000200100";
        d.Prod.uCom = d.Prod.uTrib = lata ? "CX" : "UN";
        d.Prod.CFOP = cfop;
        auto& icms = d.Imposto.ICMS;
        icms.CST = cst00;
        icms.modBC = dbiValorOperacao;
        icms.vBC = d.Prod.vProd;
        icms.pICMS = Money(aliquota);
        icms.vICMS = d.Prod.vProd * Money(aliquota) / Currency(100);
        if (csosn) {
            bool ok = false;
            icms.CSOSN = ::fiscal::dfe::StrToCSOSNIcms(ok, csosn);
            if (std::string_view(csosn) != "900") icms.vBC = icms.pICMS = icms.vICMS = Currency();
        }
        total += d.Prod.vProd;
        nfe.Total.ICMSTot.vBC += icms.vBC;
        nfe.Total.ICMSTot.vICMS += icms.vICMS;
    }
    nfe.Total.ICMSTot.vProd = total;
    nfe.Total.ICMSTot.vNF = total;
    nfe.Transp.modFrete = mfSemFrete;
    nfe.Cobr.Fat.nFat = std::to_string(numero);
    nfe.Cobr.Fat.vOrig = total;
    nfe.Cobr.Fat.vLiq = total;
    for (int i = 0; i < dups; ++i) {
        auto& dup = nfe.Cobr.Dup.New();
        char n[16];
        std::snprintf(n, sizeof n, "%03d", i + 1);
        dup.nDup = n;
        dup.dVenc = platform::sys::EncodeDate(2024, 6 + i, 10);
        dup.vDup = i + 1 < dups ? total / dups : total - total / dups * (dups - 1);
    }
    auto& pag = nfe.pag.New();
    pag.indPag = ipPrazo;
    pag.tPag = fpBoletoBancario;
    pag.vPag = total;
    TNFeXmlWriter w(nfe);
    w.GerarXml();
    return AssinaNota(w.Xml());
}

// Exit status of `xmlsec1 --verify` on the note against the test CA; empty
// when the tool is not installed.
inline std::optional<int> VerificaXmlsec(const std::string& xml) {
    if (std::system("command -v xmlsec1 >/dev/null 2>&1") != 0) return std::nullopt;
    const auto& pki = platform::cert::testing::TestPki::shared();
    const std::filesystem::path arq = pki.dir / ("fornecedor_" + std::to_string(std::random_device{}()) + ".xml");
    std::ofstream(arq, std::ios::binary) << xml;
    const std::string cmd = "xmlsec1 --verify --trusted-pem " + pki.caCert.string() +
                            " --id-attr:Id infNFe " + arq.string() + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    std::filesystem::remove(arq);
    return WEXITSTATUS(rc);
}

}  // namespace backoffice::purchases::testing
