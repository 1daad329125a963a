#include "devices/tef/clients/redespaygo.h"

#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include "devices/tef/tefarquivo.h"
#include "devices/tef/teferros.h"

namespace devices::tef {

namespace sys = platform::sys;
namespace util = platform::util;

const std::string& RecursoRedesPayGo() {
    // Code|file-client name|PayGo Web name|SAT/NFC-e code|CNPJ. The CNPJ is
    // given for the acquirers whose registration is at hand.
    static const std::string kTexto =
        "#Cod_PayGo|NomePayGo_IP|NomePayGo_Web|Cod_SATCFe|CNPJ\n"
        "000|VISANET||12|01.027.058/0001-91\n"
        "001|REDECARD||25|01.425.787/0001-04\n"
        "004|BANRISUL|||\n"
        "006|CSHOP|CSHOP||\n"
        "008|TRIBANCO||34|\n"
        "009|POLICARD||23|\n"
        "011|FANCARD|||\n"
        "012|BANCRED|||\n"
        "013|BCARD|||\n"
        "014|ACCORD|||\n"
        "015|COOPERCR|||\n"
        "016|ORGCARD|||\n"
        "017|GETNET|GETNET||10.440.482/0001-54\n"
        "018|REPOM|||\n"
        "019|VLCARD||33|\n"
        "020|MUXX|MUXX||\n"
        "021|TKTCAR|TKTCAR|32|\n"
        "022|PREMMIA|||\n"
        "023|NEUS|||\n"
        "025|ALGORIX|||\n"
        "026|SENFF|||\n"
        "027|VERYCARD|||\n"
        "043|FILLIP|FILLIP||\n"
        "044|VISANET|CIELO|12|01.027.058/0001-91\n"
        "045|ELAVON|ELAVON||\n"
        "046|LIBCARD|LIBERCARD||\n"
        "047|RV|RV||\n"
        "048|FSTDATA|BIN||\n"
        "049|FDCORBAN|FDCORBAN||\n"
        "050|CONDUCT|CONDUCTOR||\n"
        "052|REDECARD|REDE|25|01.425.787/0001-04\n"
        "053|CREDSYST|CREDSYSTEM||\n"
        "054|ICARDS|INFOCARDS||\n"
        "056|NDDCARGO|NDDCARGO||\n"
        "057|BANRISUL|VERO||\n"
        "058|GLOBAL|GLOBAL||\n"
        "059|GAX|GAX||\n"
        "060|STONE|STONE||16.501.555/0001-57\n"
        "061|DMCARD|DMCARD||\n"
        "062|CTF|CTF||\n"
        "063|TKTLOG|TICKETLOG||\n"
        "064|GETNET|GETNET||10.440.482/0001-54\n"
        "065|VCMAIS|VCMAIS||\n"
        "066|SAFRA|SAFRAPAY|5|\n"
        "067|PAGSEG|PAGSEG||08.561.701/0001-01\n"
        "068|BEBLUE|BEBLUE||\n"
        "069|MERCPAG|MERCPAG||\n"
        "070|FEPAS|FEPAS||\n"
        "071|ACCENTIV|||\n"
        "072|ASPEB|||\n"
        "073|FLEETCOF|||\n"
        "074|VALLEEXP|||\n"
        "075|GOLDICAR|||\n"
        "076|FLEETCOR|||\n"
        "077|GREENCAR|||\n"
        "078|FLEETCAR|||\n"
        "079|DAYCARD|||\n"
        "080|GREENCF|||\n"
        "081|VERDECAR|||\n"
        "082|HUBPREPA|||\n"
        "083|GOODCARD|GOODCARD||\n"
        "084|JGV|JGV||\n"
        "085|RVCARDS|||\n"
        "086|REDEUSE|||\n"
        "087|SOFTLAB|||\n"
        "088|NUCASH|||\n"
        "089|VELOE|VELOE||\n"
        "090|IZPAY|IZPAY||\n"
        "091|BANCOPAN|||\n"
        "092|REDETREL|||\n"
        "093|WIZEO|||\n"
        "094|VALOREM|||\n"
        "095|ALELO|ALELO||\n"
        "096|VEE|VEE||\n"
        "097|PASSEPAY|PASSEPAY||\n"
        "098|ITAU|ITI||\n"
        "099|TICKET|TICKET||\n"
        "100|DEMO|DEMO||\n"
        "101|C6BANK|C6BANK||\n"
        "102|AME|AME||\n"
        "103|PAGBANK|PAGBANK||\n"
        "104|RAPPI|RAPPI||\n"
        "105|SENFF|SENFF||\n"
        "106|BCARD|BANESECARD||\n"
        "107|ALELO|ALELO||\n"
        "108|C6PIX|C6PIX||\n"
        "109|PAGSEGURO|PAGSEGURO||08.561.701/0001-01\n"
        "110|PIX C6 BANK|PIX C6 BANK||\n"
        "111|PIX CIELO|PIX CIELO||\n"
        "112|PIX ITAU|PIX ITAU||\n"
        "113|SIPAG|SIPAG||\n"
        "114|CARDSE|CARDSE||\n"
        "115|C6PAY|C6PAY||\n"
        "116|CIELO CONECTA|CIELO CONECTA||\n"
        "116|CREDISHOP|CREDISHOP||\n"
        "112|PIX SICOOB|PIX SICOOB||\n";
    return kTexto;
}

TOrviTEFPayGoTabelaRedes::TOrviTEFPayGoTabelaRedes(const std::string& aFileName, const std::string& aResourceName)
    : fFileName(aFileName.empty() ? sys::FindFileNoCase(sys::ProgramFolder(), "RedesPayGo.txt") : aFileName),
      fResourceName(aResourceName.empty() ? "RedesPayGo" : aResourceName) {}

void TOrviTEFPayGoTabelaRedes::SetFileName(const std::string& v) {
    if (v == fFileName) return;
    if (!v.empty() && !sys::FileExists(CaminhoLocal(v))) throw EOrviTEFArquivo("Arquivo: " + v + " não encontrado");
    fFileName = v;
    fPrecisaCarregar = true;
}

void TOrviTEFPayGoTabelaRedes::SetResourceName(const std::string& v) {
    if (v == fResourceName) return;
    fResourceName = v;
    fPrecisaCarregar = true;
}

void TOrviTEFPayGoTabelaRedes::Load() {
    fRedes.clear();
    fCarregada = false;
    fPrecisaCarregar = false;
    std::string texto;
    std::string bytes;
    if (!fFileName.empty() && sys::FileExists(CaminhoLocal(fFileName)) && LerBytes(fFileName, bytes)) {
        texto = sys::Cp1252ToUtf8(bytes);
        fCarregada = true;
    } else if (fResourceName == "RedesPayGo") {
        texto = RecursoRedesPayGo();
        fCarregada = true;
    }
    for (const std::string& bruta : util::SplitString(texto, "\r\n")) {
        if (bruta.empty() || bruta[0] == '#') continue;
        const std::vector<std::string> campos = util::SplitString(bruta, "|");
        if (campos.size() < 5) continue;
        TOrviTEFPayGoRede r;
        if (!sys::TryStrToInt(util::Trim(campos[0]), r.FCodRede)) continue;
        r.FNomeTrad = util::Trim(campos[1]);
        r.FNomePGWeb = util::Trim(campos[2]);
        r.FCodSATCFe = sys::StrToIntDef(util::Trim(campos[3]), 999);
        r.FCNPJ = campos[4];
        fRedes.push_back(r);
    }
}

void TOrviTEFPayGoTabelaRedes::CarregarSeNecessario() {
    if (fPrecisaCarregar) Load();
}

const TOrviTEFPayGoRede* TOrviTEFPayGoTabelaRedes::Find(int aCodigo) {
    CarregarSeNecessario();
    for (const auto& r : fRedes)
        if (r.FCodRede == aCodigo) return &r;
    return nullptr;
}

const TOrviTEFPayGoRede* TOrviTEFPayGoTabelaRedes::FindPGWeb(const std::string& aNomePGWeb) {
    CarregarSeNecessario();
    const std::string nome = util::UpperCase(util::Trim(aNomePGWeb));
    for (const auto& r : fRedes)
        if (!r.FNomePGWeb.empty() && util::UpperCase(r.FNomePGWeb) == nome) return &r;
    return nullptr;
}

TOrviTEFPayGoTabelaRedes& TabelaRedesPayGo() {
    static TOrviTEFPayGoTabelaRedes tabela;
    return tabela;
}

}  // namespace devices::tef
