<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>CAddDeviceCheck</name>
    <message>
        <source>设备存在</source>
        <translation type="unfinished">裝置存在</translation>
    </message>
    <message>
        <source>设备已经存在。

如果要重新添加，请先删除原来的。</source>
        <translation type="unfinished">裝置已經存在。

如果要重新新增，請先刪除原來的。</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>设备添加错误，具体原因：
</source>
        <translation type="unfinished">裝置新增錯誤，具體原因：
</translation>
    </message>
    <message>
        <source>添加失败</source>
        <translation type="unfinished">新增失敗</translation>
    </message>
    <message>
        <source>添加失败，这个设备被配置为了”固定IP“。</source>
        <translation type="unfinished">新增失敗，這個裝置被配置為了”固定IP“。</translation>
    </message>
    <message>
        <source>添加失败，这个设备被配置为了”U码“方式，由路由器自动分配IP地址。</source>
        <translation type="unfinished">新增失敗，這個裝置被配置為了”U碼“方式，由路由器自動分配IP地址。</translation>
    </message>
    <message>
        <source>设备对应的U码已经被添加。

如果要重新添加，请先删除原来的。</source>
        <translation type="unfinished">裝置對應的U碼已經被新增。

如果要重新新增，請先刪除原來的。</translation>
    </message>
    <message>
        <source>设备类型：[%1].
此版本客户端无法识别。
建议询问经销商获取新版本的客户端。</source>
        <translation type="unfinished">裝置型別：[%1].
此版本客戶端無法識別。
建議詢問經銷商獲取新版本的客戶端。</translation>
    </message>
    <message>
        <source>添加的设备为：</source>
        <translation type="unfinished">新增的裝置為：</translation>
    </message>
    <message>
        <source>
设备添加成功！</source>
        <translation type="unfinished">
裝置新增成功！</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>设备添加失败。</source>
        <translation type="unfinished">裝置新增失敗。</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>正在寻找设备</source>
        <translation type="unfinished">正在尋找裝置</translation>
    </message>
    <message>
        <source>没有找设备，请确认已连接到了路由器。</source>
        <translation type="unfinished">沒有找裝置，請確認已連線到了路由器。</translation>
    </message>
</context>
<context>
    <name>CAddUdiskFast</name>
    <message>
        <source>添加一个Velkor Nav设备</source>
        <translation type="unfinished">新增一個Velkor Nav裝置</translation>
    </message>
    <message>
        <source>设备U码方式添加</source>
        <translation type="unfinished">裝置U碼方式新增</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;找到设备上标识的&lt;span style=" font-weight:600; color:#ff0000;"&gt;三位U码&lt;/span&gt;，输入进去。&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;强烈建议&lt;/span&gt;用此种方法！可满足99%用户需求！&lt;/p&gt;&lt;p&gt;并非所有设备都支持U码的方式。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;找到裝置上標識的&lt;span style=" font-weight:600; color:#ff0000;"&gt;三位U碼&lt;/span&gt;，輸入進去。&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;強烈建議&lt;/span&gt;用此種方法！可滿足99%使用者需求！&lt;/p&gt;&lt;p&gt;並非所有裝置都支援U碼的方式。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>正在查找指定的设备.......</source>
        <translation type="unfinished">正在查詢指定的裝置.......</translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished">新增</translation>
    </message>
    <message>
        <source>根据固定IP地址添加</source>
        <translation type="unfinished">根據固定IP地址新增</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;1.这个是&lt;span style=" font-weight:600; color:#ff0000;"&gt;高级操作&lt;/span&gt;。建议使用“U码”方式添加。&lt;/p&gt;&lt;p&gt;2.务必避开路由器的DHCP地址池，使用地址池之外的IP地址。具体请查看路由器的说明。如果有必要请设置路由器。&lt;/p&gt;&lt;p&gt;3.如果IP地址与路由器DHCP冲突可能导致无法正常通信。&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;4.并非所有型号的Velkor Nav设备支持指定IP地址。如不支持请用U码。&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;5.如果添加失败，请PING一下IP地址，看是否能到达。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;1.這個是&lt;span style=" font-weight:600; color:#ff0000;"&gt;高階操作&lt;/span&gt;。建議使用“U碼”方式新增。&lt;/p&gt;&lt;p&gt;2.務必避開路由器的DHCP地址池，使用地址池之外的IP地址。具體請檢視路由器的說明。如果有必要請設定路由器。&lt;/p&gt;&lt;p&gt;3.如果IP地址與路由器DHCP衝突可能導致無法正常通訊。&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;4.並非所有型號的Velkor Nav裝置支援指定IP地址。如不支援請用U碼。&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;5.如果新增失敗，請PING一下IP地址，看是否能到達。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>被添加的设备要保证加入了路由器。</source>
        <translation type="unfinished">被新增的裝置要保證加入了路由器。</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CBorcastFindIp</name>
    <message>
        <source>没有在本电脑发现网卡设备。</source>
        <translation type="unfinished">沒有在本電腦發現網絡卡裝置。</translation>
    </message>
    <message>
        <source>建立通信失败（1）。</source>
        <translation type="unfinished">建立通訊失敗（1）。</translation>
    </message>
    <message>
        <source>建立通信失败（2）。</source>
        <translation type="unfinished">建立通訊失敗（2）。</translation>
    </message>
    <message>
        <source>可以找到设备，但没有响应主机的询问。</source>
        <translation type="unfinished">可以找到裝置，但沒有響應主機的詢問。</translation>
    </message>
    <message>
        <source>设备返回了不可识别的认证。</source>
        <translation type="unfinished">裝置返回了不可識別的認證。</translation>
    </message>
</context>
<context>
    <name>CDlgAbout</name>
    <message>
        <source>软件信息</source>
        <translation type="unfinished">軟體資訊</translation>
    </message>
    <message>
        <source>Velkor Nav：无线U盘管理客户端。添加设备，浏览、上传和下载文件，查看设备属性，更新设备固件，同步文件夹。</source>
        <translation type="unfinished">Velkor Nav：無線隨身碟管理客戶端。新增裝置，瀏覽、上傳和下載檔案，檢視裝置屬性，更新裝置韌體，同步資料夾。</translation>
    </message>
    <message>
        <source>鸣谢</source>
        <translation>鳴謝</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;感谢广大用户！&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;感謝廣大使用者！&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>连接一切，一切互联。</source>
        <translation type="unfinished">連線一切，一切互聯。</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>关于..</source>
        <translation>關於..</translation>
    </message>
</context>
<context>
    <name>CDlgAddToRouter</name>
    <message>
        <source>设备连接路由器</source>
        <translation type="unfinished">裝置連線路由器</translation>
    </message>
    <message>
        <source>无线U盘</source>
        <translation type="unfinished">無線隨身碟</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;请按照以下步骤将终端设备连接到WiFi路由器。&lt;/p&gt;&lt;p&gt;1.将U盘插入电脑，待电脑识别，并打开这个U盘；&lt;/p&gt;&lt;p&gt;2.在U盘的目录下，新建一个文本文件：wifi.txt；&lt;/p&gt;&lt;p&gt;3.打开这个文件，在这个文件中填写wifi账号密码，&lt;/p&gt;&lt;p&gt;如：要加入的路由器为：&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;我的路由器&lt;/span&gt;（账号：）&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;12345678&lt;/span&gt;（密码：）&lt;/p&gt;&lt;p&gt;那么则在文本文件中写入：&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;我的路由器&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;12345678&lt;/span&gt;&lt;/p&gt;&lt;p&gt;保存退出即可。&lt;/p&gt;&lt;p&gt;4.将U盘重新插拔；&lt;/p&gt;&lt;p&gt;5.如果U盘成功连接到了路由器，其指示灯会指示信号。否则指示灯会以“流水灯”方式以表示正在搜索。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;請按照以下步驟將終端裝置連線到WiFi路由器。&lt;/p&gt;&lt;p&gt;1.將隨身碟插入電腦，待電腦識別，並開啟這個隨身碟；&lt;/p&gt;&lt;p&gt;2.在隨身碟的目錄下，新建一個文字檔案：wifi.txt；&lt;/p&gt;&lt;p&gt;3.開啟這個檔案，在這個檔案中填寫wifi賬號密碼，&lt;/p&gt;&lt;p&gt;如：要加入的路由器為：&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;我的路由器&lt;/span&gt;（賬號：）&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;12345678&lt;/span&gt;（密碼：）&lt;/p&gt;&lt;p&gt;那麼則在文字檔案中寫入：&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;我的路由器&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;12345678&lt;/span&gt;&lt;/p&gt;&lt;p&gt;儲存退出即可。&lt;/p&gt;&lt;p&gt;4.將隨身碟重新插拔；&lt;/p&gt;&lt;p&gt;5.如果隨身碟成功連線到了路由器，其指示燈會指示訊號。否則指示燈會以“流水燈”方式以表示正在搜尋。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>复制一个实例文件到剪切板</source>
        <translation type="unfinished">複製一個例項檔案到剪下板</translation>
    </message>
    <message>
        <source>RS232文件服务器</source>
        <translation type="unfinished">RS232檔案伺服器</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;请按照以下步骤将RS232文件服务器连接路由器。&lt;/p&gt;&lt;p&gt;1.开机RS232文件服务器设备；&lt;/p&gt;&lt;p&gt;2.打开“参数设置”-&amp;gt;WiFi网络；&lt;/p&gt;&lt;p&gt;3.按照提示输入WiFi账号密码；&lt;/p&gt;&lt;p&gt;4.保存退出，返回到主界面，观察网络连接处是否提示连接成功。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;請按照以下步驟將RS232檔案伺服器連線路由器。&lt;/p&gt;&lt;p&gt;1.開機RS232檔案伺服器裝置；&lt;/p&gt;&lt;p&gt;2.開啟“引數設定”-&amp;gt;WiFi網路；&lt;/p&gt;&lt;p&gt;3.按照提示輸入WiFi賬號密碼；&lt;/p&gt;&lt;p&gt;4.儲存退出，返回到主介面，觀察網路連線處是否提示連線成功。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>一个名为：wifi.txt的文件已经放到剪切板了。
请打开无线U盘，并右键将其粘贴。
粘贴后，请根据实际情况修改wifi账号密码。</source>
        <translation type="unfinished">一個名為：wifi.txt的檔案已經放到剪下板了。
請開啟無線隨身碟，並右鍵將其貼上。
粘貼後，請根據實際情況修改wifi賬號密碼。</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>找不到示例文件：%1</source>
        <translation type="unfinished">找不到示例檔案：%1</translation>
    </message>
</context>
<context>
    <name>CDlgCompare</name>
    <message>
        <source>与本地文件比较</source>
        <translation type="unfinished">與本地檔案比較</translation>
    </message>
    <message>
        <source>设备：%1
本地：%2</source>
        <translation type="unfinished">裝置：%1
本地：%2</translation>
    </message>
    <message>
        <source>%1：第一个不同的字节在偏移 %2 处</source>
        <translation type="unfinished">%1：第一個不同的位元組在偏移 %2 處</translation>
    </message>
    <message>
        <source>正在比较…</source>
        <translation>正在比較…</translation>
    </message>
</context>
<context>
    <name>CDlgConnectDev</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>重試</translation>
    </message>
    <message>
        <source>正在查找...</source>
        <translation type="unfinished">正在查詢...</translation>
    </message>
    <message>
        <source>没找到设备.请检查设备信号。</source>
        <translation type="unfinished">沒找到裝置.請檢查裝置訊號。</translation>
    </message>
    <message>
        <source>错误，原因为：</source>
        <translation>錯誤，原因為：</translation>
    </message>
    <message>
        <source>IP地址发生了变化，与组网时不同。</source>
        <translation>IP地址發生了變化，與組網時不同。</translation>
    </message>
</context>
<context>
    <name>CDlgDevProperty</name>
    <message>
        <source>设备属性</source>
        <translation type="unfinished">裝置屬性</translation>
    </message>
    <message>
        <source>设备</source>
        <translation type="unfinished">裝置</translation>
    </message>
    <message>
        <source>类型：</source>
        <translation type="unfinished">型別：</translation>
    </message>
    <message>
        <source>版本：</source>
        <translation>版本：</translation>
    </message>
    <message>
        <source>U码：</source>
        <translation>U碼：</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>備註：</translation>
    </message>
    <message>
        <source>连接</source>
        <translation type="unfinished">連線</translation>
    </message>
    <message>
        <source>WiFi：</source>
        <translation>WiFi：</translation>
    </message>
    <message>
        <source>IP地址：</source>
        <translation>IP地址：</translation>
    </message>
    <message>
        <source>信号质量：</source>
        <translation type="unfinished">訊號質量：</translation>
    </message>
    <message>
        <source>存储</source>
        <translation type="unfinished">儲存</translation>
    </message>
    <message>
        <source>存储大小：</source>
        <translation type="unfinished">儲存大小：</translation>
    </message>
    <message>
        <source>存储已用：</source>
        <translation type="unfinished">儲存已用：</translation>
    </message>
    <message>
        <source>存储剩余：</source>
        <translation type="unfinished">儲存剩餘：</translation>
    </message>
    <message>
        <source>可用：</source>
        <translation>可用：</translation>
    </message>
    <message>
        <source>设备配置</source>
        <translation type="unfinished">裝置配置</translation>
    </message>
    <message>
        <source>重启设备</source>
        <translation type="unfinished">重啟裝置</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>获取错误</source>
        <translation>獲取錯誤</translation>
    </message>
    <message>
        <source>硬件:%1  软件:%2</source>
        <translation type="unfinished">硬體:%1  軟體:%2</translation>
    </message>
    <message>
        <source>正在获取...</source>
        <translation>正在獲取...</translation>
    </message>
</context>
<context>
    <name>CDlgFastUpdate</name>
    <message>
        <source>更新 Velkor Nav 设备（OTA）</source>
        <translation type="unfinished">更新 Velkor Nav 裝置（OTA）</translation>
    </message>
    <message>
        <source>设备类型：</source>
        <translation type="unfinished">裝置型別：</translation>
    </message>
    <message>
        <source>当前版本：</source>
        <translation>當前版本：</translation>
    </message>
    <message>
        <source>更新版本：</source>
        <translation>更新版本：</translation>
    </message>
    <message>
        <source>等待操作...</source>
        <translation>等待操作...</translation>
    </message>
    <message>
        <source>开始更新</source>
        <translation>開始更新</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;此更新是OTA方式，网络能通信的前提下操作。如果设备没有联网或者由于故障无法联网，那么就需要手动更新了。参见：工具-&amp;gt;升级最新软件 功能。更新完毕后需要重启设备，可以使用工具栏上的“强制重启”功能，亦可以手动断电再上电。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;此更新是OTA方式，網路能通訊的前提下操作。如果裝置沒有聯網或者由於故障無法聯網，那麼就需要手動更新了。參見：工具-&amp;gt;升級最新軟體 功能。更新完畢後需要重啟裝置，可以使用工具欄上的“強制重啟”功能，亦可以手動斷電再上電。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>无法获取信息</source>
        <translation type="unfinished">無法獲取資訊</translation>
    </message>
    <message>
        <source>未知设备。无法更新。</source>
        <translation type="unfinished">未知裝置。無法更新。</translation>
    </message>
    <message>
        <source>未知文件</source>
        <translation type="unfinished">未知檔案</translation>
    </message>
    <message>
        <source>没有找到升级文件。</source>
        <translation type="unfinished">沒有找到升級檔案。</translation>
    </message>
    <message>
        <source>正准备升级。</source>
        <translation>正準備升級。</translation>
    </message>
    <message>
        <source>正在获取...</source>
        <translation>正在獲取...</translation>
    </message>
    <message>
        <source>正在获取设备信息...</source>
        <translation type="unfinished">正在獲取裝置資訊...</translation>
    </message>
    <message>
        <source>发送“%1”可能使设备无法工作。确定要发送吗？</source>
        <translation type="unfinished">傳送“%1”可能使裝置無法工作。確定要傳送嗎？</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>正在更新设备，现在停止会使更新不完整。
确定要停止吗？</source>
        <translation type="unfinished">正在更新裝置，現在停止會使更新不完整。
確定要停止嗎？</translation>
    </message>
    <message>
        <source>更新已停止。设备可能需要重新更新。</source>
        <translation type="unfinished">更新已停止。裝置可能需要重新更新。</translation>
    </message>
    <message>
        <source>更新已停止</source>
        <translation>更新已停止</translation>
    </message>
</context>
<context>
    <name>CDlgFav</name>
    <message>
        <source>添加快捷方式</source>
        <translation type="unfinished">新增快捷方式</translation>
    </message>
    <message>
        <source>路径：</source>
        <translation>路徑：</translation>
    </message>
    <message>
        <source>名字：</source>
        <translation>名字：</translation>
    </message>
    <message>
        <source>添加</source>
        <translation type="unfinished">新增</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CDlgFileInfo</name>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>%1	 %2 
路径	 %3 
大小	 %4 
</source>
        <translation>%1	 %2 
路徑	 %3 
大小	 %4 
</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation type="unfinished">檔名</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>目錄</translation>
    </message>
</context>
<context>
    <name>CDlgFindDevice</name>
    <message>
        <source>查找设备</source>
        <translation type="unfinished">查詢裝置</translation>
    </message>
    <message>
        <source>正在查找设备...</source>
        <translation type="unfinished">正在查詢裝置...</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>没有找到设备。请检查并重试。</source>
        <translation type="unfinished">沒有找到裝置。請檢查並重試。</translation>
    </message>
    <message>
        <source>IP地址发生了变化，与组网时不同。</source>
        <translation>IP地址發生了變化，與組網時不同。</translation>
    </message>
</context>
<context>
    <name>CDlgJournal</name>
    <message>
        <source>传输记录</source>
        <translation>傳輸記錄</translation>
    </message>
    <message>
        <source>设备：</source>
        <translation type="unfinished">裝置：</translation>
    </message>
    <message>
        <source>操作：</source>
        <translation>操作：</translation>
    </message>
    <message>
        <source>结果：</source>
        <translation>結果：</translation>
    </message>
    <message>
        <source>从：</source>
        <translation>從：</translation>
    </message>
    <message>
        <source>yyyy-MM-dd</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>到：</source>
        <translation>到：</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation type="unfinished">重新整理</translation>
    </message>
    <message>
        <source>导出CSV...</source>
        <translation type="unfinished">匯出CSV...</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>无法读取传输记录：%1</source>
        <translation>無法讀取傳輸記錄：%1</translation>
    </message>
    <message>
        <source>显示 %1 条，共 %2 条</source>
        <translation>顯示 %1 條，共 %2 條</translation>
    </message>
    <message>
        <source>无法写入文件：%1</source>
        <translation type="unfinished">無法寫入檔案：%1</translation>
    </message>
    <message>
        <source>导出CSV</source>
        <translation type="unfinished">匯出CSV</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation type="unfinished">CSV 檔案 (*.csv)</translation>
    </message>
    <message>
        <source>正在读取…</source>
        <translation>正在讀取…</translation>
    </message>
</context>
<context>
    <name>CDlgNewFolder</name>
    <message>
        <source>新建一个文件夹</source>
        <translation type="unfinished">新建一個資料夾</translation>
    </message>
    <message>
        <source>文件夹名字：</source>
        <translation type="unfinished">資料夾名字：</translation>
    </message>
    <message>
        <source>日期命名</source>
        <translation>日期命名</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CDlgPopSendFiles</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>查找文件[%1]：%2个.</source>
        <translation type="unfinished">查詢檔案[%1]：%2個.</translation>
    </message>
    <message>
        <source>正在下载文件.</source>
        <translation type="unfinished">正在下載檔案.</translation>
    </message>
    <message>
        <source>正在发送文件</source>
        <translation type="unfinished">正在傳送檔案</translation>
    </message>
    <message>
        <source>没有文件需要下载。</source>
        <translation type="unfinished">沒有檔案需要下載。</translation>
    </message>
    <message>
        <source>没有文件需要发送。</source>
        <translation type="unfinished">沒有檔案需要傳送。</translation>
    </message>
    <message>
        <source>文件搜索错误，网络错误</source>
        <translation type="unfinished">檔案搜尋錯誤，網路錯誤</translation>
    </message>
    <message>
        <source>文件搜索错误。</source>
        <translation type="unfinished">檔案搜尋錯誤。</translation>
    </message>
    <message>
        <source>%1个文件传输失败：</source>
        <translation type="unfinished">%1個檔案傳輸失敗：</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>正在退出，稍等...</source>
        <translation>正在退出，稍等...</translation>
    </message>
    <message>
        <source>已用时：%1分%2秒，速度：%3/秒</source>
        <translation>已用時：%1分%2秒，速度：%3/秒</translation>
    </message>
</context>
<context>
    <name>CDlgRename</name>
    <message>
        <source>重命名</source>
        <translation type="unfinished">重新命名</translation>
    </message>
    <message>
        <source>名字：</source>
        <translation>名字：</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CDlgSendTo</name>
    <message>
        <source>发送到设备</source>
        <translation type="unfinished">傳送到裝置</translation>
    </message>
    <message>
        <source>设备：</source>
        <translation type="unfinished">裝置：</translation>
    </message>
    <message>
        <source>目标文件夹：</source>
        <translation type="unfinished">目標資料夾：</translation>
    </message>
    <message>
        <source>发送 %1 个文件：</source>
        <translation type="unfinished">傳送 %1 個檔案：</translation>
    </message>
    <message>
        <source>发送 %1 个文件和文件夹：</source>
        <translation type="unfinished">傳送 %1 個檔案和資料夾：</translation>
    </message>
</context>
<context>
    <name>CFileEditTools</name>
    <message>
        <source>正在编辑：%1</source>
        <translation>正在編輯：%1</translation>
    </message>
    <message>
        <source>无法编辑 %1：%2</source>
        <translation>無法編輯 %1：%2</translation>
    </message>
    <message>
        <source>与本地文件比较…</source>
        <translation type="unfinished">與本地檔案比較…</translation>
    </message>
    <message>
        <source>任意文件 (*.*)</source>
        <translation type="unfinished">任意檔案 (*.*)</translation>
    </message>
    <message>
        <source>正在读取设备上的 %1</source>
        <translation type="unfinished">正在讀取裝置上的 %1</translation>
    </message>
    <message>
        <source>无法读取设备上的 %1：%2</source>
        <translation type="unfinished">無法讀取裝置上的 %1：%2</translation>
    </message>
    <message>
        <source>无法读取本地文件 %1</source>
        <translation type="unfinished">無法讀取本地檔案 %1</translation>
    </message>
    <message>
        <source>已上传：%1</source>
        <translation>已上傳：%1</translation>
    </message>
    <message>
        <source>上传 %1 失败：%2</source>
        <translation>上傳 %1 失敗：%2</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>设备上的 %1 在编辑期间已被改动。
要用本地的修改覆盖它吗？</source>
        <translation type="unfinished">裝置上的 %1 在編輯期間已被改動。
要用本地的修改覆蓋它嗎？</translation>
    </message>
    <message>
        <source>未上传：%1 在设备上已被改动</source>
        <translation type="unfinished">未上傳：%1 在裝置上已被改動</translation>
    </message>
    <message>
        <source>正在上传未保存的修改…</source>
        <translation type="unfinished">正在上傳未儲存的修改…</translation>
    </message>
</context>
<context>
    <name>CFileShow</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;将当前的路径添加为快捷方式&lt;/p&gt;&lt;p&gt;会显示在右面&lt;span style=" font-weight:600;"&gt;快捷方式&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;將當前的路徑新增為快捷方式&lt;/p&gt;&lt;p&gt;會顯示在右面&lt;span style=" font-weight:600;"&gt;快捷方式&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;添加一个文件到当前&lt;/p&gt;&lt;p&gt;文件夹内&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;新增一個檔案到當前&lt;/p&gt;&lt;p&gt;資料夾內&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回上一级路径&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回上一級路徑&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回Velkor Nav的根目录下&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回Velkor Nav的根目錄下&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;配置Velkor Nav 设备的参数。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;配置Velkor Nav 裝置的引數。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;OTA方式&lt;/span&gt;&lt;/p&gt;&lt;p&gt;更新Velkor Nav 设备。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;OTA方式&lt;/span&gt;&lt;/p&gt;&lt;p&gt;更新Velkor Nav 裝置。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;强制&lt;/span&gt;重启Velkor Nav设备。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished">&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;強制&lt;/span&gt;重啟Velkor Nav裝置。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>位置：</source>
        <translation>位置：</translation>
    </message>
    <message>
        <source>欢迎使用。</source>
        <translation>歡迎使用。</translation>
    </message>
    <message>
        <source>DNC U盘加工时 可传输新程序</source>
        <translation type="unfinished">DNC 隨身碟加工時 可傳輸新程式</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>下載</translation>
    </message>
    <message>
        <source>下载，然后打开目录</source>
        <translation type="unfinished">下載，然後開啟目錄</translation>
    </message>
    <message>
        <source>粘贴到此处</source>
        <translation type="unfinished">貼上到此處</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation type="unfinished">重新命名</translation>
    </message>
    <message>
        <source>新建文件夹</source>
        <translation type="unfinished">新建資料夾</translation>
    </message>
    <message>
        <source>此文件属性</source>
        <translation type="unfinished">此檔案屬性</translation>
    </message>
    <message>
        <source>这个设备的属性</source>
        <translation type="unfinished">這個裝置的屬性</translation>
    </message>
    <message>
        <source>打开下载目录</source>
        <translation type="unfinished">開啟下載目錄</translation>
    </message>
    <message>
        <source>返回上一级</source>
        <translation>返回上一級</translation>
    </message>
    <message>
        <source>上传一个文件</source>
        <translation type="unfinished">上傳一個檔案</translation>
    </message>
    <message>
        <source>创建当前位置快捷方式</source>
        <translation type="unfinished">建立當前位置快捷方式</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>主頁</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation type="unfinished">重新整理</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation type="unfinished">檔名</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>升序</source>
        <translation>升序</translation>
    </message>
    <message>
        <source>降序</source>
        <translation>降序</translation>
    </message>
    <message>
        <source>自动分配的话，ip此处不需要提供</source>
        <translation>自動分配的話，ip此處不需要提供</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>网络通信超时。</source>
        <translation type="unfinished">網路通訊超時。</translation>
    </message>
    <message>
        <source>U盘模式设置失败。</source>
        <translation type="unfinished">隨身碟模式設定失敗。</translation>
    </message>
    <message>
        <source>模拟插拔？</source>
        <translation>模擬插拔？</translation>
    </message>
    <message>
        <source>确定要插拔U盘吗？</source>
        <translation type="unfinished">確定要插拔隨身碟嗎？</translation>
    </message>
    <message>
        <source>设备忙</source>
        <translation type="unfinished">裝置忙</translation>
    </message>
    <message>
        <source>设备忙，要强制插拔吗？有数据丢失之虞！</source>
        <translation type="unfinished">裝置忙，要強制插拔嗎？有資料丟失之虞！</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>插拔可能失败，请确认。</source>
        <translation>插拔可能失敗，請確認。</translation>
    </message>
    <message>
        <source>……另有%1个文件</source>
        <translation type="unfinished">……另有%1個檔案</translation>
    </message>
    <message>
        <source>%1个文件传输失败：</source>
        <translation type="unfinished">%1個檔案傳輸失敗：</translation>
    </message>
    <message>
        <source>&lt;font style='font-size:14px' color=#009F00&gt;%1&lt;/font&gt;</source>
        <translation>&lt;font style='font-size:14px' color=#009F00&gt;%1&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font style='font-size:14px' color=#38f800&gt;[文件夹]&lt;/font&gt;</source>
        <translation type="unfinished">&lt;font style='font-size:14px' color=#38f800&gt;[資料夾]&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font style='font-size:14px' color=#0000FF&gt;[%2]&lt;/font&gt;</source>
        <translation>&lt;font style='font-size:14px' color=#0000FF&gt;[%2]&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font style='font-size:14px' color=#0000FF&gt;[最后修改：%1&lt;/font&gt;]</source>
        <translation>&lt;font style='font-size:14px' color=#0000FF&gt;[最後修改：%1&lt;/font&gt;]</translation>
    </message>
    <message>
        <source>文件选择错误，请重试。</source>
        <translation type="unfinished">檔案選擇錯誤，請重試。</translation>
    </message>
    <message>
        <source>选择目录</source>
        <translation>選擇目錄</translation>
    </message>
    <message>
        <source>当前目录错误，请重试。</source>
        <translation>當前目錄錯誤，請重試。</translation>
    </message>
    <message>
        <source>选择一个文件</source>
        <translation type="unfinished">選擇一個檔案</translation>
    </message>
    <message>
        <source>任意文件 (*.*)</source>
        <translation type="unfinished">任意檔案 (*.*)</translation>
    </message>
    <message>
        <source>操作需要被确认</source>
        <translation>操作需要被確認</translation>
    </message>
    <message>
        <source>总共：%1个文件或文件夹。
文件删除不可恢复，要确认删除吗？</source>
        <translation type="unfinished">總共：%1個檔案或資料夾。
檔案刪除不可恢復，要確認刪除嗎？</translation>
    </message>
    <message>
        <source>重新命名失败，请重试。</source>
        <translation>重新命名失敗，請重試。</translation>
    </message>
    <message>
        <source>新建快捷方式</source>
        <translation>新建快捷方式</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>排序</translation>
    </message>
</context>
<context>
    <name>CFirmwareImage</name>
    <message>
        <source>设备报告的类型是“%1”（%2），与添加时的类型“%3”所用的升级文件不同。</source>
        <translation type="unfinished">裝置報告的型別是“%1”（%2），與新增時的型別“%3”所用的升級檔案不同。</translation>
    </message>
</context>
<context>
    <name>CLeftDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation type="unfinished">裝置列表</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation type="unfinished">重新整理</translation>
    </message>
    <message>
        <source>升序</source>
        <translation>升序</translation>
    </message>
    <message>
        <source>降序</source>
        <translation>降序</translation>
    </message>
    <message>
        <source>按设备名字</source>
        <translation type="unfinished">按裝置名字</translation>
    </message>
    <message>
        <source>按添加时日期</source>
        <translation type="unfinished">按新增時日期</translation>
    </message>
    <message>
        <source>隐藏U码或IP</source>
        <translation>隱藏U碼或IP</translation>
    </message>
    <message>
        <source>设备显示</source>
        <translation type="unfinished">裝置顯示</translation>
    </message>
    <message>
        <source>设备</source>
        <translation type="unfinished">裝置</translation>
    </message>
    <message>
        <source>快捷方式</source>
        <translation>快捷方式</translation>
    </message>
    <message>
        <source>无线设备(%1台)</source>
        <translation type="unfinished">無線裝置(%1臺)</translation>
    </message>
    <message>
        <source>快捷方式(%1条)</source>
        <translation>快捷方式(%1條)</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation type="unfinished">重新命名</translation>
    </message>
    <message>
        <source>删除快捷方式</source>
        <translation>刪除快捷方式</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>屬性</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>格式化CF卡</source>
        <translation>格式化CF卡</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>设备重命名</source>
        <translation type="unfinished">裝置重新命名</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>设备重命名失败，请重试。</source>
        <translation type="unfinished">裝置重新命名失敗，請重試。</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>确定要删除设备吗？
其对应的所有快捷方式也会被删除。</source>
        <translation type="unfinished">確定要刪除裝置嗎？
其對應的所有快捷方式也會被刪除。</translation>
    </message>
    <message>
        <source>设备选择错误。</source>
        <translation type="unfinished">裝置選擇錯誤。</translation>
    </message>
    <message>
        <source>快捷方式重命名</source>
        <translation type="unfinished">快捷方式重新命名</translation>
    </message>
    <message>
        <source>快捷方式重命名失败，请重试。</source>
        <translation type="unfinished">快捷方式重新命名失敗，請重試。</translation>
    </message>
    <message>
        <source>删除失败，请重试。</source>
        <translation>刪除失敗，請重試。</translation>
    </message>
    <message>
        <source>刷新在线状态</source>
        <translation type="unfinished">重新整理線上狀態</translation>
    </message>
</context>
<context>
    <name>CSyncThread</name>
    <message>
        <source>监视模块正在工作。</source>
        <translation type="unfinished">監視模組正在工作。</translation>
    </message>
    <message>
        <source>没有设备，停止。</source>
        <translation type="unfinished">沒有裝置，停止。</translation>
    </message>
    <message>
        <source>用户终止了监视。</source>
        <translation type="unfinished">使用者終止了監視。</translation>
    </message>
    <message>
        <source>下面为本轮次的记录。</source>
        <translation>下面為本輪次的記錄。</translation>
    </message>
    <message>
        <source>指定的目录无法打开，停止。</source>
        <translation type="unfinished">指定的目錄無法開啟，停止。</translation>
    </message>
    <message>
        <source>目录：%1下共：%2个文件。</source>
        <translation type="unfinished">目錄：%1下共：%2個檔案。</translation>
    </message>
    <message>
        <source>目录中没有找到任何文件，本轮次不删除U盘上的文件。</source>
        <translation type="unfinished">目錄中沒有找到任何檔案，本輪次不刪除隨身碟上的檔案。</translation>
    </message>
    <message>
        <source>上面为本轮次的记录。</source>
        <translation>上面為本輪次的記錄。</translation>
    </message>
    <message>
        <source>网络通信超时。</source>
        <translation type="unfinished">網路通訊超時。</translation>
    </message>
    <message>
        <source>&gt;&gt;错误！原因为：</source>
        <translation>&gt;&gt;錯誤！原因為：</translation>
    </message>
    <message>
        <source>&gt;&gt;在线。</source>
        <translation type="unfinished">&gt;&gt;線上。</translation>
    </message>
    <message>
        <source>同步：[%1]成功。</source>
        <translation>同步：[%1]成功。</translation>
    </message>
    <message>
        <source>同步：[%1]失败，原因：%2。</source>
        <translation>同步：[%1]失敗，原因：%2。</translation>
    </message>
    <message>
        <source>同步 &gt;&gt; U盘文件移除完成。</source>
        <translation type="unfinished">同步 &gt;&gt; 隨身碟檔案移除完成。</translation>
    </message>
    <message>
        <source>同步错误，原因为：U盘无法删除文件</source>
        <translation type="unfinished">同步錯誤，原因為：隨身碟無法刪除檔案</translation>
    </message>
</context>
<context>
    <name>CUdiskType</name>
    <message>
        <source>普通无线U盘</source>
        <translation type="unfinished">普通無線隨身碟</translation>
    </message>
    <message>
        <source>便携无线U盘</source>
        <translation type="unfinished">便攜無線隨身碟</translation>
    </message>
    <message>
        <source>RS232网络文件服务器</source>
        <translation type="unfinished">RS232網路檔案伺服器</translation>
    </message>
    <message>
        <source>专业版无线U盘</source>
        <translation type="unfinished">專業版無線隨身碟</translation>
    </message>
    <message>
        <source>无线CF卡(2G版本)</source>
        <translation>無線CF卡(2G版本)</translation>
    </message>
    <message>
        <source>特种无线U盘</source>
        <translation type="unfinished">特種無線隨身碟</translation>
    </message>
    <message>
        <source>特种无线U盘1</source>
        <translation type="unfinished">特種無線隨身碟1</translation>
    </message>
    <message>
        <source>特种无线U盘2</source>
        <translation type="unfinished">特種無線隨身碟2</translation>
    </message>
    <message>
        <source>未知的设备</source>
        <translation type="unfinished">未知的裝置</translation>
    </message>
</context>
<context>
    <name>CUpdateThread</name>
    <message>
        <source>升级过程错误：%1.重新尝试。</source>
        <translation>升級過程錯誤：%1.重新嘗試。</translation>
    </message>
    <message>
        <source>正在更新,进度：%1%</source>
        <translation>正在更新,進度：%1%</translation>
    </message>
    <message>
        <source>设备升级完成。重启目标设备以生效。</source>
        <translation type="unfinished">裝置升級完成。重啟目標裝置以生效。</translation>
    </message>
</context>
<context>
    <name>CdlgFormat</name>
    <message>
        <source>格式化设备</source>
        <translation type="unfinished">格式化裝置</translation>
    </message>
    <message>
        <source>注意：格式化操作会导致既有数据全部丢失！</source>
        <translation type="unfinished">注意：格式化操作會導致既有資料全部丟失！</translation>
    </message>
    <message>
        <source>格式：</source>
        <translation>格式：</translation>
    </message>
    <message>
        <source>格式化</source>
        <translation>格式化</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>1:CNC通用(fat16,1959MB)</source>
        <translation>1:CNC通用(fat16,1959MB)</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>确定要格式化吗？
这会导致所有文件丢失，不可恢复。</source>
        <translation type="unfinished">確定要格式化嗎？
這會導致所有檔案丟失，不可恢復。</translation>
    </message>
    <message>
        <source>正在格式化。</source>
        <translation>正在格式化。</translation>
    </message>
    <message>
        <source>没有找到设备。请检查并重试。</source>
        <translation type="unfinished">沒有找到裝置。請檢查並重試。</translation>
    </message>
    <message>
        <source>没有找到设备。</source>
        <translation type="unfinished">沒有找到裝置。</translation>
    </message>
    <message>
        <source>IP地址发生了变化，与组网时不同。</source>
        <translation>IP地址發生了變化，與組網時不同。</translation>
    </message>
    <message>
        <source>正在格式化，可能需要10秒左右，稍等。</source>
        <translation>正在格式化，可能需要10秒左右，稍等。</translation>
    </message>
    <message>
        <source>格式化完成。</source>
        <translation>格式化完成。</translation>
    </message>
    <message>
        <source>网络通信错误。</source>
        <translation type="unfinished">網路通訊錯誤。</translation>
    </message>
</context>
<context>
    <name>CompareRowsModel</name>
    <message>
        <source>行</source>
        <translation>行</translation>
    </message>
    <message>
        <source>设备</source>
        <translation type="unfinished">裝置</translation>
    </message>
    <message>
        <source>本地</source>
        <translation>本地</translation>
    </message>
</context>
<context>
    <name>CopyComparison</name>
    <message>
        <source>相同</source>
        <translation>相同</translation>
    </message>
    <message>
        <source>不同</source>
        <translation>不同</translation>
    </message>
</context>
<context>
    <name>DeviceProber</name>
    <message>
        <source>在%1秒内没有应答。</source>
        <translation>在%1秒內沒有應答。</translation>
    </message>
</context>
<context>
    <name>DeviceStatus</name>
    <message>
        <source>在线</source>
        <translation type="unfinished">線上</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>離線</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>从未</source>
        <translation>從未</translation>
    </message>
    <message>
        <source>状态：%1
地址：%2
U码：%3
最后在线：%4</source>
        <translation type="unfinished">狀態：%1
地址：%2
U碼：%3
最後線上：%4</translation>
    </message>
    <message>
        <source>
最后错误：%1</source>
        <translation>
最後錯誤：%1</translation>
    </message>
</context>
<context>
    <name>JournalModel</name>
    <message>
        <source>成功</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>设备</source>
        <translation type="unfinished">裝置</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>设备路径</source>
        <translation type="unfinished">裝置路徑</translation>
    </message>
    <message>
        <source>本地路径</source>
        <translation>本地路徑</translation>
    </message>
    <message>
        <source>大小(字节)</source>
        <translation type="unfinished">大小(位元組)</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>用时(秒)</source>
        <translation>用時(秒)</translation>
    </message>
    <message>
        <source>校验</source>
        <translation>校驗</translation>
    </message>
</context>
<context>
    <name>JournalRecord</name>
    <message>
        <source>上传</source>
        <translation>上傳</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>下載</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation type="unfinished">重新命名</translation>
    </message>
    <message>
        <source>新建文件夹</source>
        <translation type="unfinished">新建資料夾</translation>
    </message>
    <message>
        <source>格式化</source>
        <translation>格式化</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation type="unfinished">韌體升級</translation>
    </message>
    <message>
        <source>同步上传</source>
        <translation>同步上傳</translation>
    </message>
    <message>
        <source>同步删除</source>
        <translation>同步刪除</translation>
    </message>
    <message>
        <source>大小一致</source>
        <translation>大小一致</translation>
    </message>
    <message>
        <source>大小不符</source>
        <translation>大小不符</translation>
    </message>
    <message>
        <source>未校验</source>
        <translation>未校驗</translation>
    </message>
    <message>
        <source>编辑上传</source>
        <translation>編輯上傳</translation>
    </message>
    <message>
        <source>比较</source>
        <translation>比較</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Velkor Nav v0.9d</source>
        <translation>Velkor Nav v0.9d</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>工具(&amp;T)</translation>
    </message>
    <message>
        <source>清空设备列表</source>
        <translation type="unfinished">清空裝置列表</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>幫助(&amp;H)</translation>
    </message>
    <message>
        <source>快捷工具栏</source>
        <translation>快捷工具欄</translation>
    </message>
    <message>
        <source>添加设备</source>
        <translation type="unfinished">新增裝置</translation>
    </message>
    <message>
        <source>设备组网</source>
        <translation type="unfinished">裝置組網</translation>
    </message>
    <message>
        <source>升级最新软件</source>
        <translation type="unfinished">升級最新軟體</translation>
    </message>
    <message>
        <source>设备与快捷方式</source>
        <translation type="unfinished">裝置與快捷方式</translation>
    </message>
    <message>
        <source>快捷方式</source>
        <translation>快捷方式</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Splitter</source>
        <translation>Splitter</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>确定要删除 *所有* 设备与快捷方式吗？</source>
        <translation type="unfinished">確定要刪除 *所有* 裝置與快捷方式嗎？</translation>
    </message>
    <message>
        <source>确定要清空所有快捷方式吗？</source>
        <translation>確定要清空所有快捷方式嗎？</translation>
    </message>
    <message>
        <source>传输记录</source>
        <translation>傳輸記錄</translation>
    </message>
    <message>
        <source>发送到设备</source>
        <translation type="unfinished">傳送到裝置</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>删除失败，请重试。</source>
        <translation>刪除失敗，請重試。</translation>
    </message>
</context>
<context>
    <name>QBroDlg</name>
    <message>
        <source>同步测试</source>
        <translation>同步測試</translation>
    </message>
    <message>
        <source>当前固定IP设备</source>
        <translation type="unfinished">當前固定IP裝置</translation>
    </message>
    <message>
        <source>设置监视目录</source>
        <translation type="unfinished">設定監視目錄</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>清除操作记录</source>
        <translation>清除操作記錄</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>选择被监视的目录</source>
        <translation>選擇被監視的目錄</translation>
    </message>
    <message>
        <source>目录设置完毕，请开始监视</source>
        <translation type="unfinished">目錄設定完畢，請開始監視</translation>
    </message>
    <message>
        <source>尚未设置监视目录，请先设置监视目录。</source>
        <translation type="unfinished">尚未設定監視目錄，請先設定監視目錄。</translation>
    </message>
    <message>
        <source>每10s扫描一次变动，监视开始...</source>
        <translation>每10s掃描一次變動，監視開始...</translation>
    </message>
    <message>
        <source>目录发生变化</source>
        <translation>目錄發生變化</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>发送到设备</source>
        <translation type="unfinished">傳送到裝置</translation>
    </message>
</context>
<context>
    <name>ResultCode</name>
    <message>
        <source>执行成功。</source>
        <translation>執行成功。</translation>
    </message>
    <message>
        <source>CF卡头：卡头未插入主机。</source>
        <translation>CF卡頭：卡頭未插入主機。</translation>
    </message>
    <message>
        <source>CF卡头：执行命令错误。</source>
        <translation>CF卡頭：執行命令錯誤。</translation>
    </message>
    <message>
        <source>CF卡头：等待卡挂载到USB。</source>
        <translation>CF卡頭：等待卡掛載到USB。</translation>
    </message>
    <message>
        <source>CF卡头：等待卡挂载到主机。</source>
        <translation>CF卡頭：等待卡掛載到主機。</translation>
    </message>
    <message>
        <source>CF卡头：用户终止操作。</source>
        <translation type="unfinished">CF卡頭：使用者終止操作。</translation>
    </message>
    <message>
        <source>CF卡头：切换模式错误。</source>
        <translation>CF卡頭：切換模式錯誤。</translation>
    </message>
    <message>
        <source>CF卡头：执行超时。</source>
        <translation>CF卡頭：執行超時。</translation>
    </message>
    <message>
        <source>CF卡头：执行错误。</source>
        <translation>CF卡頭：執行錯誤。</translation>
    </message>
    <message>
        <source>CF卡头：空闲。</source>
        <translation>CF卡頭：空閒。</translation>
    </message>
    <message>
        <source>通信：设备正在忙。稍后重试。</source>
        <translation type="unfinished">通訊：裝置正在忙。稍後重試。</translation>
    </message>
    <message>
        <source>通信：接收返回数据超时，可能网速太慢。稍后重试。</source>
        <translation type="unfinished">通訊：接收返回資料超時，可能網速太慢。稍後重試。</translation>
    </message>
    <message>
        <source>通信：网络数据无法到达目标设备。稍后重试</source>
        <translation type="unfinished">通訊：網路資料無法到達目標裝置。稍後重試</translation>
    </message>
    <message>
        <source>文件：本地文件错误，可能它正被其它程序独占读写。请检查。</source>
        <translation type="unfinished">檔案：本地檔案錯誤，可能它正被其它程式獨佔讀寫。請檢查。</translation>
    </message>
    <message>
        <source>命令：未知命令，尚未实现。</source>
        <translation>命令：未知命令，尚未實現。</translation>
    </message>
    <message>
        <source>发生了其它错误，错误代码为：%1</source>
        <translation type="unfinished">發生了其它錯誤，錯誤程式碼為：%1</translation>
    </message>
    <message>
        <source>操作已取消。</source>
        <translation>操作已取消。</translation>
    </message>
    <message>
        <source>通信：传输停滞，数据连接长时间没有进展。稍后重试。</source>
        <translation type="unfinished">通訊：傳輸停滯，資料連線長時間沒有進展。稍後重試。</translation>
    </message>
    <message>
        <source>文件：不是普通文件（管道、套接字或设备文件），已跳过。</source>
        <translation type="unfinished">檔案：不是普通檔案（管道、套接字或裝置檔案），已跳過。</translation>
    </message>
    <message>
        <source>设备上的文件大小与本地不符。</source>
        <translation type="unfinished">裝置上的檔案大小與本地不符。</translation>
    </message>
    <message>
        <source>文件：本地文件无法读取，请检查它是否存在及读取权限。</source>
        <translation type="unfinished">檔案：本地檔案無法讀取，請檢查它是否存在及讀取許可權。</translation>
    </message>
    <message>
        <source>文件：本地文件在发送过程中变短了。</source>
        <translation type="unfinished">檔案：本地檔案在傳送過程中變短了。</translation>
    </message>
    <message>
        <source>文件：文件大于4GB，设备无法保存。</source>
        <translation type="unfinished">檔案：檔案大於4GB，裝置無法儲存。</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>文件：另一个本地文件与它只有大小写不同，设备上只能保存其中一个。</source>
        <translation type="unfinished">檔案：另一個本地檔案與它只有大小寫不同，裝置上只能儲存其中一個。</translation>
    </message>
</context>
<context>
    <name>SendList</name>
    <message>
        <source>没有要发送的文件。</source>
        <translation type="unfinished">沒有要傳送的檔案。</translation>
    </message>
    <message>
        <source>%1：文件不存在</source>
        <translation type="unfinished">%1：檔案不存在</translation>
    </message>
    <message>
        <source>%1：无法读取</source>
        <translation>%1：無法讀取</translation>
    </message>
    <message>
        <source>以下文件无法发送，什么都没有发送：</source>
        <translation type="unfinished">以下檔案無法傳送，什麼都沒有傳送：</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>正在运行的 Velkor Nav 没有响应</source>
        <translation type="unfinished">正在執行的 Velkor Nav 沒有響應</translation>
    </message>
</context>
</TS>