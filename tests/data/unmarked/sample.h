// A fixture for `textpot unmarked` (ctest -R textpot_unmarked), never compiled: "주석" in a comment
/* "블록 주석"
   is not a text either */
const char* a = N_("표시");
const char* b = engine::N_("표시2");
const char* c = NP_("{}개", "{}개");
const char* d = N_("여러 줄 "
                   "조각");
std::string e = "빠짐";
char q = '"'; const char* f = "빠짐2";
int n = 1'000; const char* g = "빠짐3";
bool h = x == "동물";
std::string i = f("앞" + N_("뒤"));
const char* j = "English only";
